#pragma once
// The logon through the logon dialog, at the start and when the database has
// ended a logon during the run: the dialog is shown until the database takes
// a login and password (the user is then gc_user, and the process's
// connections act for him), the user cancels, a technical failure ends it,
// or the third refusal has been shown.

#include <string>

class QWidget;

class CLogonLoop {
 public:
  static constexpr int kAttempts = 3;

  // True when the user logged on. `fixedLogin` empty: the first logon, any
  // user; otherwise only that user logs on again (CLoginDlg::FixLogin).
  // Refusals are shown and logged; so are technical failures, which end it.
  static bool Run(QWidget* parent, const std::string& fixedLogin = {});
};
