/*
 * Shows failures, questions and warnings to the user from whichever thread meets them. RunReported
 * runs a piece of work and passes what it throws to one of the Report functions, which build the
 * text and open a modal box through Safely and OnGuiThread. ConfirmRemove and CheckMailSettings
 * use OnGuiThread directly. The error boxes are owned by g_mainWindow, so SetMainWindow has to
 * come first if they are to have an owner. The title, label and home page functions do not change
 * threads and belong on the GUI thread.
 */
#include "manager/controls/ClientHelpers.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QThread>
#include <QWidget>
#include <cstdio>
#include <functional>

#include "com/ComError.h"
#include "common/LogFile.h"
#include "common/MessageTable.h"
#include "enginedb/NLEngineDb.h"
#include "manager/controls/BalloonTip.h"
#include "manager/controls/ClientFrame.h"
#include "manager/controls/ErrorGuard.h"
#include "manager/controls/ErrorMessageDlg.h"
#include "manager/controls/ErrorReportDlg.h"
#include "manager/controls/LoginInfo.h"
#include "manager/controls/PageIds.h"
#include "manager/controls/ProfileOptions.h"
#include "manager/controls/StringIds.h"
#include "ui/PlainText.h"

CLogFile* g_pLogFile = nullptr;

namespace {

QWidget* g_mainWindow = nullptr;

QString ToQt(const std::string& text) { return QString::fromStdString(text); }

// Windows are shown by the GUI thread only; a worker waits for it.
void OnGuiThread(const std::function<void()>& show) {
  QCoreApplication* application = QCoreApplication::instance();
  // A blocking call queued to the caller's own thread would wait for itself for ever, so the GUI
  // thread runs show directly. A worker's wait keeps its locals alive while show refers to them,
  // but it needs the GUI thread's event loop: if that thread is itself waiting for the worker,
  // both hang.
  if (!application || QThread::currentThread() == application->thread())
    show();
  else
    QMetaObject::invokeMethod(application, show, Qt::BlockingQueuedConnection);
}

// The last step of a catch handler must not throw in its turn.
void Safely(const std::function<void()>& show) {
  try {
    OnGuiThread(show);
  } catch (...) {
  }
}

}  // namespace

void SetMainWindow(QWidget* window) { g_mainWindow = window; }
QWidget* MainWindow() { return g_mainWindow; }

void SetMainWindowTitle(const std::string& subtitle) {
  if (!g_mainWindow) return;
  std::string title = LoadResString(str::kAppTitle);
  if (!subtitle.empty()) title += " - " + subtitle;
  g_mainWindow->setWindowTitle(ToQt(title));
}

void ShowErrorMessage(const std::string& text) {
  Safely([&] {
    CErrorMessageDlg dialog(text, g_mainWindow);
    dialog.exec();
  });
}

std::string FormatComErrorText(HRESULT code, const std::string& source, const std::string& description) {
  const char* format = "Code = %08lx. Source = %s.\r\nDescription = %s";
  // Failure codes are negative. Without the step through 32 unsigned bits, a 64-bit long would
  // print 0x80004005 as ffffffff80004005.
  unsigned long bits = static_cast<std::uint32_t>(code);
  // The first call only measures. The second may write size() + 1 characters because its closing
  // null lands on the string's own terminator; a failed measurement leaves the text empty.
  int length = std::snprintf(nullptr, 0, format, bits, source.c_str(), description.c_str());
  std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  std::snprintf(text.data(), text.size() + 1, format, bits, source.c_str(), description.c_str());
  return text;
}

std::string StoppedWorkText(LONG kind) {
  switch (static_cast<DbError>(kind)) {
    case DbError::kTimedOut:
      return "The database did not answer in time, so the work was stopped and nothing was changed in the database. "
             "Please try again later.";
    case DbError::kCancelled:
      return "The work was stopped before the database finished it; nothing was changed in the database.";
    default:
      return {};
  }
}

void ReportComError(const ComError& error) {
  // The kind decides first: a time-out or cancellation gets its plain sentence, and an empty
  // answer means the code, source and description are shown instead.
  std::string text = StoppedWorkText(error.Kind());
  if (text.empty()) text = FormatComErrorText(error.Error(), error.Source(), error.Description());
  Safely([&] {
    // The framework's box: OK, the warning icon, the application's title.
    QMessageBox box(QMessageBox::Warning, ToQt(LoadResString(str::kAppTitle)), ToQt(text), QMessageBox::Ok,
                    g_mainWindow);
    // Error descriptions can hold angle brackets, which the box might otherwise take for rich
    // text.
    box.setTextFormat(Qt::PlainText);
    box.exec();
  });
}

void ReportTextError(const TextError& error) {
  // Logged before the modal dialog opens, so the line does not wait for the user and stays even
  // when the dialog cannot be shown.
  if (g_pLogFile) g_pLogFile->WriteError(error.what());
  ShowErrorMessage(error.what());
}

void ReportUnexpectedError(const std::string& function) {
  ReportUnexpectedText(MessageText(Msg::UnexpectedError, function));
}

void ReportUnexpectedText(const std::string& text) {
  if (g_pLogFile) g_pLogFile->WriteError(text);
  Safely([&] {
    int report = 1;
    CErrorReportDlg dialog(text, LoadResString(str::kBugReport), report, g_mainWindow);
    dialog.exec();
  });
}

bool RunReported(const std::string& function, const std::function<void()>& body, TextErrors texts) {
  // The text slot stays empty for kUnexpected, and such an error then takes the last report.
  // Capturing function by reference is enough, as the reports are used only during this call.
  FailureReports reports{ReportComError, nullptr, [&function] { ReportUnexpectedError(function); }};
  if (texts == TextErrors::kReported) reports.textError = ReportTextError;
  return RunGuarded(body, reports);
}

int ConfirmRemove(QWidget* owner, const std::string& text) {
  if (!CProfileOptions().GetConfirmRemove()) return IDYES;
  // Only a Yes removes: closing the box in another way also ends as IDNO.
  int answer = IDNO;
  OnGuiThread([&] {
    QMessageBox box(QMessageBox::Question, ToQt(LoadResString(str::kConfirmation)),
                    ToQt(text.empty() ? LoadResString(str::kRemoveRecordQuestion) : text),
                    QMessageBox::Yes | QMessageBox::No, owner);
    box.setTextFormat(Qt::PlainText);
    answer = box.exec() == QMessageBox::Yes ? IDYES : IDNO;
  });
  return answer;
}

std::string MailSettingsMissingText() {
  return "To send E-Mails you should specify " + LoadResString(str::kSmtpConfiguration) +
         ".\nRun Option->Setup menu items. ";
}

bool IsSmtpAccountComplete(const std::string& login, const std::string& server, SHORT port, int authType) {
  constexpr int kNoAuthentication = 1;
  const bool needsLogin = authType != kNoAuthentication;
  // Port 40000 arrives as the short -25536, and the unsigned cast brings back 40000; only 0 fails
  // the test.
  return !server.empty() && static_cast<USHORT>(port) >= 1 && (!needsLogin || !login.empty());
}

bool CheckMailSettings() {
  if (IsSmtpAccountComplete(gc_user.GetSmtpLogin(), gc_user.GetSmtpServer(), gc_user.GetSmtpPort(),
                            gc_user.GetAuthType()))
    return true;
  std::string caption = LoadResString(str::kMailSendingError);
  std::string text = MailSettingsMissingText();
  OnGuiThread([&] {
    if (g_pBalloonTip) {
      g_pBalloonTip->Show(g_mainWindow, caption, text);
    } else {
      QMessageBox box(QMessageBox::Warning, ToQt(caption), ToQt(text), QMessageBox::Ok);
      box.setTextFormat(Qt::PlainText);
      box.exec();
    }
  });
  return false;
}

void SetTitleLabel(QLabel& label, const std::string& text) {
  QFont font = label.font();
  font.setBold(true);
  font.setPixelSize(16);
  label.setFont(font);
  label.setAutoFillBackground(false);
  MakePlain(&label)->setText(ToQt(text));
}

void RefreshHomePage() {
  IClientFrame* frame = IClientFrame::Main();
  // Any other page is left alone, and a home page without a view yet has nothing to regenerate.
  if (g_nCurrentPage != page::kHome || !frame) return;
  if (CPageView* home = frame->PageView(page::kHome)) home->OnRefresh();
}
