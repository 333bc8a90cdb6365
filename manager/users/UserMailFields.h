#pragma once
// CUserMailFields: a user's outgoing mail account, the same on the
// new-user wizard's second step and on the property sheet's mail page:
// address, account name, masked password, server, port, authentication
// method and SSL box (which sets the port), and a note that a login needs a
// server offering TLS. With the required marks the address, account name and
// server are named as required fields.

#include <QWidget>
#include <string>

#include "manager/users/UserAccountRules.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

class CUserMailFields : public QWidget {
  Q_OBJECT

 public:
  // authLabel: the wizard's and the sheet's words for the method list differ.
  CUserMailFields(const QString& groupTitle, const QString& authLabel, QWidget* parent = nullptr);

  void SetValues(const UserMailValues& values);
  UserMailValues Values() const;
  // Required labels and the note, or plain labels and no note.
  void SetRequiredMarks(bool required);
  // The empty password box says that the stored password stays, and that it
  // is dropped when the server, port, account name or SSL box changes.
  void KeepStoredPassword();

  QLineEdit* EmailAddress() const { return email_; }
  QLineEdit* AccountName() const { return login_; }
  QLineEdit* Server() const { return server_; }
  QSpinBox* Port() const { return port_; }
  QCheckBox* Ssl() const { return ssl_; }

 private:
  void BuildControls(const QString& groupTitle, const QString& authLabel);

  QLineEdit* email_;
  QLineEdit* login_;
  QLineEdit* password_;
  QLineEdit* server_;
  QSpinBox* port_;
  QComboBox* auth_;
  QCheckBox* ssl_;
  QLabel* emailLabel_;
  QLabel* loginLabel_;
  QLabel* serverLabel_;
  QLabel* note_;
};
