#pragma once
// "E-mail": edits one POP3 mailbox of a project (address, server, account,
// password, port, SSL). The caller sets the values before exec and reads them
// after it ends with Accepted; OK refuses an empty address with a balloon and
// returns the texts trimmed. The password is shown masked and never logged.

#include <QDialog>

#include "manager/controls/AccountChecks.h"
#include "manager/controls/BalloonTip.h"

class QCheckBox;
class QLineEdit;
class QSpinBox;

class CPop3AccountDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CPop3AccountDlg(QWidget* parent = nullptr);
  ~CPop3AccountDlg() override;

  void SetAccount(const Pop3Account& account);
  const Pop3Account& GetAccount() const { return account_; }
  const CBalloonTip& Balloon() const { return balloon_; }

 private slots:
  void OnSslClicked();
  void OnOk();

 private:
  void BuildControls();
  void ReadControls();
  void ShowValues();

  Pop3Account account_;
  CBalloonTip balloon_;
  QLineEdit* email_ = nullptr;
  QLineEdit* server_ = nullptr;
  QLineEdit* accountName_ = nullptr;
  QLineEdit* password_ = nullptr;
  QSpinBox* port_ = nullptr;
  QCheckBox* ssl_ = nullptr;
};
