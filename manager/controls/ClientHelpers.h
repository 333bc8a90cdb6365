#pragma once
// The helpers every form of the client calls: how errors are shown and
// logged, the main window's title, the confirmation before a removal, the
// check of the user's mail settings. Including this header also gives the
// texts and formats, the options and the file helpers.
//
// The functions that show a window run it on the GUI thread: called from a
// worker, they wait there until the GUI thread has closed the window.

#include <functional>
#include <string>

#include "com/ComError.h"
#include "manager/controls/ClientFiles.h"
#include "manager/controls/ClientFormats.h"
#include "manager/controls/ClientOptions.h"
#include "manager/controls/ControlLooks.h"
#include "manager/controls/ParserLease.h"
#include "manager/controls/StringTable.h"

class CLogFile;
class QLabel;
class QWidget;

// Answers of the client's boxes, as its forms test them.
enum DialogAnswer { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// The client's daily log; null before it is opened and after exit.
extern CLogFile* g_pLogFile;

// The window the helpers' boxes belong to and whose title they set.
void SetMainWindow(QWidget* window);
QWidget* MainWindow();

// "Hirobe 3.4", and " - " with the subtitle when it is not empty.
void SetMainWindowTitle(const std::string& subtitle);

// The error message dialog with the text, modal.
void ShowErrorMessage(const std::string& text);
// A message box: "Code = %08lx. Source = %s.\r\nDescription = %s", or the
// StoppedWorkText of its kind when it has one.
void ReportComError(const ComError& error);
// What the user is told of work whose database statement ended at its
// time-out or was cancelled (a DbError kind); empty for any other kind.
std::string StoppedWorkText(LONG kind);
// Logs "Unexpected error in function %s." and shows the error report dialog.
void ReportUnexpectedError(const std::string& function);
// Logs the text as an error and shows it in the error report dialog.
void ReportUnexpectedText(const std::string& text);
// A raised text: written as an error line of the daily log and shown in the
// error dialog.
void ReportTextError(const TextError& error);
// What RunReported does with a TextError its body throws: report it as
// unexpected, as any other failure, or by ReportTextError.
enum class TextErrors { kUnexpected, kReported };
// Runs `body`; a ComError it throws is shown (ReportComError), a TextError
// reported as `texts` says, and anything else reported as unexpected in
// `function`. True when the body ran to its end.
bool RunReported(const std::string& function, const std::function<void()>& body,
                 TextErrors texts = TextErrors::kUnexpected);
// The text ReportComError shows (lower-case hexadecimal code), never cut.
std::string FormatComErrorText(HRESULT code, const std::string& source, const std::string& description);

// With "Confirm remove" on: asks the text (or "Would you like to remove
// record?" when it is empty) with Yes and No and gives IDYES or IDNO. With
// the option off: IDYES without asking.
int ConfirmRemove(QWidget* owner, const std::string& text);

// True when the logged-on user has an SMTP login, an SMTP server and a port
// of at least 1. Otherwise shows the caption "Error of mail sending." and the
// text of MailSettingsMissingText in the client's balloon over the main
// window (a box when there is no main window or no balloon) and gives false.
bool CheckMailSettings();
// An SMTP account that can send: a server, a port of at least 1 (ports above
// 32767 come as negative shorts) and a login, unless the authentication is
// "NONE" (1), which sends none.
bool IsSmtpAccountComplete(const std::string& login, const std::string& server, SHORT port, int authType);
std::string MailSettingsMissingText();

// A label in the title look: the text, as it is written, in bold, 16 pixels,
// on its parent's background.
void SetTitleLabel(QLabel& label, const std::string& text);

// Regenerates the home page when it is the page shown.
void RefreshHomePage();
