#pragma once
// CUserSheet: the user's property sheet, "Properties", with the account page
// and the mail page behind a navigation bar, OK and Cancel. OK checks the
// account page, and the mail page only when it was shown; Cancel keeps
// nothing.

#include "ui/NavigationSheet.h"

class CUser1Prop;
class CUser2Prop;

class CUserSheet : public NavigationSheet {
  Q_OBJECT

 public:
  static constexpr int kAccountPage = 0;
  static constexpr int kMailPage = 1;

  // The pages are filled by the caller before exec().
  explicit CUserSheet(QWidget* parent = nullptr);

  CUser1Prop* AccountPage() const { return account_; }
  CUser2Prop* MailPage() const { return mail_; }
  void SetActivePage(int index) override;

  void accept() override;

 private:
  CUser1Prop* account_;
  CUser2Prop* mail_;
};
