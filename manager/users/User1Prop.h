#pragma once
// CUser1Prop: the "User Account" page of the user's property sheet. The
// password boxes start empty and stay so unless a new password is typed.

#include <QWidget>

#include "manager/controls/BalloonTip.h"
#include "manager/users/UserAccountRules.h"

class CUserAccountFields;

class CUser1Prop : public QWidget {
  Q_OBJECT

 public:
  explicit CUser1Prop(QWidget* parent = nullptr);
  ~CUser1Prop() override;

  // Fills the page: the level list offers Administrator when asked, and the locked controls are disabled.
  void SetValues(const UserAccountValues& values, bool offerAdministrator, const AdministratorLocks& locks);
  UserAccountValues Values() const;
  // True when the account can be taken; otherwise the first problem is
  // shown (a balloon at an empty required field, a box for the rest) and its
  // control gets the focus.
  bool CheckFields();
  void HideBalloon() { balloon_.Hide(); }

  CUserAccountFields* Fields() const { return fields_; }

 private:
  CUserAccountFields* fields_;
  CBalloonTip balloon_;
};
