#pragma once
// CUserInfoPanel: the users form's caption: first and last name, login,
// whether the account is active (with its picture) and its access level.

#include "manager/controls/InfoPanel.h"

class CUserInfoPanel : public CInfoPanel {
  Q_OBJECT

 public:
  explicit CUserInfoPanel(QWidget* parent = nullptr);

  // An empty login shows no picture; otherwise the active or the inactive one.
  void SetFields(const std::string& firstName, const std::string& lastName, const std::string& login, const int& active,
                 const int& accessLevel);

 private:
  QLabel* firstName_;
  QLabel* lastName_;
  QLabel* login_;
  QLabel* status_;
  QLabel* level_;
};
