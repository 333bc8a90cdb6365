#pragma once
// What the logon dialog reads from and writes to the client's "Database"
// registry key, without the dialog: the first-run proposal, the remembered
// user, and the connection settings the engine opens its connection with.

#include <string>

struct LoginValues {
  bool remember = false;
  std::string login;
  std::string password;
  std::string server;
  std::string database;
  std::string sqlLogin;
  std::string sqlPassword;
  int timeout = 30;
  int commandTimeout = 30;  // seconds a statement may run
  int authentication = 0;   // 0 database login and system (peer), 1 system (peer) only
};

class CLoginSettings {
 public:
  // The values the dialog opens with. First run ("First" 0 or missing):
  // "admin", an empty password, remember on. Later runs fill the user and
  // password only when "Remember" is set.
  static LoginValues Read();
  // "SqlServer", "LoginSql", "Database", "Timeout", "CommandTimeout",
  // "Authentication" and the scrambled "SqlPwd": written before every
  // connection test and when the dialog closes.
  static void SaveConnection(const LoginValues& values);
  // After a successful logon test: "First" 1 and "Remember"; "CurrentUser"
  // and the scrambled "CurrentPwd" only when remember is on, and removed
  // when it is off, so no password stays behind.
  static void SaveLogon(const LoginValues& values);
  // After user `login` changed his password: a remembered password of that
  // user becomes the new one, so that the next logon does not offer the old.
  static void PasswordChanged(const std::string& login, const std::string& newPassword);
};
