#pragma once
// "Security": changes the logged-on user's password. OK checks the entries
// (current password given, new one long enough and equal to its
// confirmation), then has the database change the password, which it does
// only when the current password is the stored one; the dialog closes only
// when the password was changed. A refused entry shows a balloon. The
// passwords are shown masked and never logged.

#include <QDialog>
#include <string>

#include "manager/controls/AccountChecks.h"
#include "manager/controls/BalloonTip.h"
#include "manager/shell/PasswordChange.h"

class QLineEdit;

class CSecurityDlg : public QDialog {
  Q_OBJECT

 public:
  // `change` asks the database to change the password.
  explicit CSecurityDlg(PasswordChanger change, QWidget* parent = nullptr);
  ~CSecurityDlg() override;

  const CBalloonTip& Balloon() const { return balloon_; }

 private slots:
  void OnOk();

 private:
  void BuildControls();
  void Refuse(const FieldIssue& issue);

  PasswordChanger change_;
  CBalloonTip balloon_;
  QLineEdit* current_ = nullptr;
  QLineEdit* new_ = nullptr;
  QLineEdit* confirm_ = nullptr;
};
