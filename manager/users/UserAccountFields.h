#pragma once
// CUserAccountFields: the account controls of a user, the same on the
// new-user wizard's first step and on the property sheet's first page: the
// title, the "User Setup" group with names, login, the two masked password
// boxes, the access level and the active box, a line that says why the
// account cannot be taken yet, and the required-fields note.

#include <QWidget>

#include "manager/users/UserAccountRules.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

class CUserAccountFields : public QWidget {
  Q_OBJECT

 public:
  // newUser: the password must be typed; otherwise empty boxes keep the stored one.
  CUserAccountFields(bool newUser, QWidget* parent = nullptr);

  // Fills the controls; the level list offers Administrator only when asked.
  void SetValues(const UserAccountValues& values, bool offerAdministrator);
  UserAccountValues Values() const;
  void SetLocks(const AdministratorLocks& locks);

  QLabel* Title() const { return title_; }
  QLineEdit* FirstName() const { return firstName_; }
  QLineEdit* Login() const { return login_; }
  QLineEdit* Password() const { return password_; }
  QComboBox* AccessLevel() const { return level_; }
  QCheckBox* Active() const { return active_; }

 signals:
  // A name, the login or a password changed.
  void Changed();

 private:
  void BuildControls();
  void ShowHint();

  bool newUser_;
  QLabel* title_;
  QLineEdit* firstName_;
  QLineEdit* lastName_;
  QLineEdit* middleName_;
  QLineEdit* login_;
  QLineEdit* password_;
  QLineEdit* repeatPassword_;
  QComboBox* level_;
  QCheckBox* active_;
  QLabel* hint_;
  QLabel* lockNote_;
};
