/*
 * Moves the logon dialog's values between a LoginValues struct and the current user's registry.
 * The connection part and the user part are written by separate methods, so a connection can be
 * saved and tested without changing which user is remembered. Read takes both parts together.
 */
#include "manager/shell/LoginSettings.h"

#include "common/RegistrySettings.h"
#include "common/SettingsNames.h"
#include "registry/Registry.h"

namespace {

// A RegistryError ends here, so SaveLogon goes on to the second value even when the first could
// not be removed.
void RemoveValue(const char* name) {
  try {
    registry::Key::Create(registry::Root::CurrentUser, settings::kKeyDatabase).DeleteValue(name);
  } catch (const registry::RegistryError&) {
    // An unreadable registry holds no password either.
  }
}

}  // namespace

LoginValues CLoginSettings::Read() {
  CRegistrySettings store(settings::kKeyDatabase, registry::Root::CurrentUser, SettingsReads::Snapshot);
  LoginValues values;
  // The password is not set in this branch and stays the empty string of the struct.
  if (store.GetDword(settings::kFirst) == 0) {
    values.remember = true;
    values.login = "admin";
  } else {
    values.remember = store.GetDword(settings::kRemember) != 0;
    // With remember off, login and password stay empty even if the registry still holds values for
    // them.
    if (values.remember) {
      values.login = store.GetString(settings::kCurrentUser);
      values.password = store.GetCurrentPwd().str();
    }
  }
  values.server = store.GetString(settings::kSqlServer);
  values.database = store.GetString(settings::kDatabase);
  values.sqlLogin = store.GetString(settings::kLoginSql);
  values.sqlPassword = store.GetSqlPwd().str();
  values.timeout = store.GetTimeout();
  values.commandTimeout = store.GetCommandTimeout();
  values.authentication = static_cast<int>(store.GetDword(settings::kAuthentication));
  return values;
}

void CLoginSettings::SaveConnection(const LoginValues& values) {
  CRegistrySettings store(settings::kKeyDatabase);
  store.SetString(values.server.c_str(), settings::kSqlServer);
  store.SetString(values.sqlLogin.c_str(), settings::kLoginSql);
  store.SetString(values.database.c_str(), settings::kDatabase);
  store.SetTimeout(static_cast<DWORD>(values.timeout));
  store.SetCommandTimeout(static_cast<DWORD>(values.commandTimeout));
  store.SetDword(static_cast<DWORD>(values.authentication), settings::kAuthentication);
  store.SetSqlPwd(Bstr(values.sqlPassword));
}

void CLoginSettings::PasswordChanged(const std::string& login, const std::string& newPassword) {
  CRegistrySettings store(settings::kKeyDatabase);
  // Both tests are needed: with "admin" remembered, a change for another login must not store that
  // user's password beside the name "admin".
  if (store.GetDword(settings::kRemember) != 0 && store.GetString(settings::kCurrentUser) == login)
    store.SetCurrentPwd(Bstr(newPassword));
}

void CLoginSettings::SaveLogon(const LoginValues& values) {
  CRegistrySettings store(settings::kKeyDatabase);
  // From now on Read takes the stored values instead of the "admin" proposal, also when remember
  // is off.
  store.SetDword(1, settings::kFirst);
  store.SetDword(values.remember ? 1 : 0, settings::kRemember);
  if (values.remember) {
    store.SetString(values.login.c_str(), settings::kCurrentUser);
    store.SetCurrentPwd(Bstr(values.password));
  } else {
    // A "Remember" of 0 alone would hide these values from Read but leave them in the registry.
    RemoveValue(settings::kCurrentUser);
    RemoveValue(settings::kCurrentPwd);
  }
}
