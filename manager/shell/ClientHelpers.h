#pragma once
// The helpers every form of the client calls: how errors are shown and
// logged, the main window's title, the confirmation before a removal.

#include <string>

class CLogFile;
class ComError;
class QWidget;

// The client's daily log; null before it is opened and after exit.
extern CLogFile* g_pLogFile;

// The window the helpers' boxes belong to and whose title they set.
void SetMainWindow(QWidget* window);
QWidget* MainWindow();

// "Hirobe 3.4", and " - " with the subtitle when it is not empty.
void SetMainWindowTitle(const std::string& subtitle);

// The error message dialog with the text, modal.
void ShowErrorMessage(const std::string& text);
// A message box: "Code = %08lx. Source = %s.\r\nDescription = %s".
void ReportComError(const ComError& error);
// Logs "Unexpected error in function %s." and shows the error report dialog.
void ReportUnexpectedError(const std::string& function);
