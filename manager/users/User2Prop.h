#pragma once
// CUser2Prop: the "Mail Account" page of the user's property sheet. With the
// required marks (a user editing their own account) the address, account
// name and server must be filled.

#include <QWidget>
#include <utility>

#include "manager/controls/BalloonTip.h"
#include "manager/users/UserAccountRules.h"

class CUserMailFields;
class QLineEdit;

class CUser2Prop : public QWidget {
  Q_OBJECT

 public:
  explicit CUser2Prop(QWidget* parent = nullptr);
  ~CUser2Prop() override;

  void SetValues(const UserMailValues& values, bool required);
  UserMailValues Values() const;
  bool IsRequired() const { return required_; }
  // True unless a required field is empty after trimming its trailing
  // blanks; the first empty one gets the balloon and the focus.
  bool CheckFields();
  // The same check without showing anything.
  bool IsComplete() const;
  void HideBalloon() { balloon_.Hide(); }
  const CBalloonTip& Balloon() const { return balloon_; }

  CUserMailFields* Fields() const { return fields_; }

 private:
  // The first required field that is empty after trimming, with its name.
  std::pair<QLineEdit*, const char*> FirstEmptyRequired() const;

  CUserMailFields* fields_;
  CBalloonTip balloon_;
  bool required_ = false;
};
