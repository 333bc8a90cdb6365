#pragma once
// "Security": changes the logged-on user's password. OK closes only when the
// current password typed matches the account's and the new password equals
// its confirmation; a refused entry shows a balloon. The passwords are shown
// masked and never logged.

#include <QDialog>
#include <string>

#include "manager/shell/BalloonTip.h"

class QLineEdit;

class CSecurityDlg : public QDialog {
  Q_OBJECT

 public:
  // `presentPassword`: the account's password now.
  explicit CSecurityDlg(std::string presentPassword, QWidget* parent = nullptr);
  ~CSecurityDlg() override;

  // The new password, after the dialog ended with Accepted.
  std::string GetNewPassword() const { return newPassword_; }
  const CBalloonTip& Balloon() const { return balloon_; }

 private slots:
  void OnOk();

 private:
  void BuildControls();

  std::string present_;
  std::string newPassword_;
  CBalloonTip balloon_;
  QLineEdit* current_ = nullptr;
  QLineEdit* new_ = nullptr;
  QLineEdit* confirm_ = nullptr;
};
