// DbSettings: writes the client's database connection settings, and a
// remembered logon when one is given, for the current user.
//
//   DbSettings "server;database;login;password;authentication;user;user password"
//
// The two password fields take "-" (read from standard input, in that order),
// "@<file>" or nothing; see PasswordField.h.
//
// The exit status is 0 when every value was written, 1 otherwise: the
// installer must not go on as if the settings were in place.

#include <iostream>

#include "com/Com.h"
#include "common/RegistrySettings.h"
#include "common/SettingsNames.h"
#include "setup/PasswordField.h"
#include "setup/SetupCommandLine.h"
#include "setup/SetupMessages.h"

namespace {

constexpr std::size_t kFieldCount = 7;

// Writes through `key`, dropping what cannot be written; the passwords are
// stored scrambled, as the engine reads them.
void WriteSettings(const std::vector<std::string>& fields, CRegistrySettings& key) {
  std::string password = ReadPasswordField(fields[3], "SQL password", std::cin);
  key.SetString(fields[0].c_str(), settings::kSqlServer);
  key.SetString(fields[1].c_str(), settings::kDatabase);
  key.SetString(fields[2].c_str(), settings::kLoginSql);
  key.SetSqlPwd(Bstr(password));
  key.SetDword(static_cast<DWORD>(LeadingNumber(fields[4])), settings::kAuthentication);
  if (fields[5].empty()) return;
  std::string userPassword = ReadPasswordField(fields[6], "user password", std::cin);
  key.SetDword(1, settings::kRemember);
  key.SetDword(1, settings::kFirst);
  key.SetString(fields[5].c_str(), settings::kCurrentUser);
  key.SetCurrentPwd(Bstr(userPassword));
}

// True when every value was written; otherwise the reason is shown.
bool WriteFields(int argc, char** argv, CRegistrySettings& key) {
  std::vector<std::string> fields = ReadFields(CommandLineText(argc, argv));
  if (fields.size() != kFieldCount) {
    ShowMessage(kInstallationCaption, "Not valid number of parameters");
    return false;
  }
  try {
    WriteSettings(fields, key);
  } catch (const ComError& error) {
    ShowMessage(kInstallationCaption, ComErrorText(error.Error(), error.Source(), error.Description()));
    return false;
  } catch (const TextError& error) {
    ShowMessage(kInstallationCaption, error.what());
    return false;
  } catch (...) {
    ShowMessage(kInstallationCaption, "Unknown Error");
    return false;
  }
  // The store drops the writes it cannot make (a registry file it refuses,
  // a disk that is full) and keeps the first reason.
  if (!key.GetError().empty()) {
    ShowMessage(kInstallationCaption, key.GetError());
    return false;
  }
  return true;
}

}  // namespace

int DbSettingsMain(int argc, char** argv) {
  CRegistrySettings key(settings::kKeyDatabase);  // the key exists even when the input is refused
  CoInitialize();
  const bool written = WriteFields(argc, argv, key);
  CoUninitialize();
  return written ? 0 : 1;
}

int main(int argc, char** argv) { return DbSettingsMain(argc, argv); }
