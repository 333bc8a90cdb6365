#pragma once
// CUserSheet: the user's property sheet, "Properties", with the account page
// and the mail page behind a navigation bar, OK and Cancel. OK checks the
// account page, and the mail page only when it was shown; Cancel keeps
// nothing.

#include <QDialog>

class CUser1Prop;
class CUser2Prop;
class QListWidget;
class QStackedWidget;

class CUserSheet : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kAccountPage = 0;
  static constexpr int kMailPage = 1;

  // The pages are filled by the caller before exec().
  explicit CUserSheet(QWidget* parent = nullptr);

  CUser1Prop* AccountPage() const { return account_; }
  CUser2Prop* MailPage() const { return mail_; }
  void SetActivePage(int index);
  int ActivePage() const;
  bool WasShown(int index) const { return shown_[index]; }

  void accept() override;

 private:
  QListWidget* navigation_;
  QStackedWidget* pages_;
  CUser1Prop* account_;
  CUser2Prop* mail_;
  bool shown_[2] = {false, false};
};
