#pragma once
// CErrorReportDlg: the modal dialog that shows an unexpected error with a
// report about the machine and the installed libraries, takes the user's
// comments and hands everything to the user's mail program, addressed to the
// maker's support.

#include <QDialog>
#include <string>

class QPlainTextEdit;

class CErrorReportDlg : public QDialog {
  Q_OBJECT

 public:
  // With the report flag set, the header is the standard one and the error
  // text gets the system report after an empty line; otherwise the header is
  // the caption.
  CErrorReportDlg(const std::string& message, const std::string& caption, int& reportFlag, QWidget* parent = nullptr);

  // "Hirobe 3.4", the time, the platform, the memory and the modules.
  std::string BuildReport() const;

  // The texts as the user left them (lines end in "\r\n").
  std::string GetErrorText() const;
  std::string GetComments() const;

  // The mail: "<error text> \r\n\r\n <comments>".
  static std::string MailBody(const std::string& errorText, const std::string& comments);

 private:
  // Hands the report to the mail program; without one, offers to save it to
  // a file of the user's documents folder. The dialog stays open.
  void OnSendReport();
  void SaveReport(const std::string& text);

  std::string message_;
  std::string caption_;
  int reportFlag_;
  QPlainTextEdit* errorEdit_;
  QPlainTextEdit* commentsEdit_;
};

// Where the report goes, and the maker's privacy policy.
inline constexpr const char* kSupportAddress = "hirobe-support@example.com";
inline constexpr const char* kPrivacyPolicyAddress = "https://www.example.com/hirobe/privacy.html";
