#pragma once
// CCheckUpdatesDlg: "Check for updates ": asks the maker's web site for the
// latest version and, when it is newer than the client, fetches the text
// that describes it and shows it as plain text. Closing the dialog (its
// button, Escape or the close box) stops a running fetch first.

#include <QDialog>
#include <string>

#include "manager/shell/HttpTransfer.h"

class QLabel;
class QPushButton;
class QTextBrowser;

class CCheckUpdatesDlg : public QDialog {
  Q_OBJECT

 public:
  // `folder`: the update folder (ending in "/").
  explicit CCheckUpdatesDlg(QWidget* parent = nullptr, std::string folder = DefaultFolder());
  ~CCheckUpdatesDlg() override;

  QLabel& StatusLine() const { return *status_; }
  QTextBrowser& Page() const { return *page_; }
  QPushButton& CloseButton() const { return *close_; }
  CHttpTransfer& Transfer() { return transfer_; }

  void done(int result) override;

  static std::string DefaultFolder();

 private:
  // The most the server's answers may hold: a version number, a page of text.
  static constexpr std::size_t kVersionLimit = 4 * 1024;
  static constexpr std::size_t kPageLimit = 1024 * 1024;

  void Start(const std::string& address, std::size_t limit, void (CCheckUpdatesDlg::*received)());
  void OnVersionReceived();
  void OnPageReceived();
  void SetFinished();

  std::string folder_;
  CHttpTransfer transfer_;
  QLabel* status_;
  QTextBrowser* page_;
  QPushButton* close_;
  QMetaObject::Connection received_;
};
