// DbSettings: writes the client's database connection settings, and a
// remembered logon when one is given, for the current user.
//
//   DbSettings "server;database;login;password;authentication;user;user password"
//
// The two password fields take "-" (read from standard input, in that order),
// "@<file>" or nothing; see PasswordField.h.

#include <iostream>

#include "com/Com.h"
#include "common/RegistrySettings.h"
#include "common/SettingsNames.h"
#include "setup/PasswordField.h"
#include "setup/RegKeyWriter.h"
#include "setup/SetupCommandLine.h"
#include "setup/SetupMessages.h"

namespace {

constexpr std::size_t kFieldCount = 7;

void WriteSettings(const std::vector<std::string>& fields) {
  CRegKeyWriter writer(registry::Root::CurrentUser, settings::kKeyDatabase);
  CRegistrySettings scrambled(settings::kKeyDatabase);  // stores passwords as the engine reads them
  std::string password = ReadPasswordField(fields[3], "SQL password", std::cin);
  writer.SetString(fields[0], settings::kSqlServer);
  writer.SetString(fields[1], settings::kDatabase);
  writer.SetString(fields[2], settings::kLoginSql);
  scrambled.SetSqlPwd(Bstr(password));
  writer.SetDword(static_cast<DWORD>(LeadingNumber(fields[4])), settings::kAuthentication);
  if (fields[5].empty()) return;
  std::string userPassword = ReadPasswordField(fields[6], "user password", std::cin);
  writer.SetDword(1, settings::kRemember);
  writer.SetDword(1, settings::kFirst);
  writer.SetString(fields[5], settings::kCurrentUser);
  scrambled.SetCurrentPwd(Bstr(userPassword));
}

}  // namespace

int DbSettingsMain(int argc, char** argv) {
  CRegKeyWriter key(registry::Root::CurrentUser, settings::kKeyDatabase);
  CoInitialize();
  std::vector<std::string> fields = ReadFields(CommandLineText(argc, argv));
  if (fields.size() != kFieldCount) {
    ShowMessage(kInstallationCaption, "Not valid number of parameters");
  } else {
    try {
      WriteSettings(fields);
    } catch (const ComError& error) {
      ShowMessage(kInstallationCaption, ComErrorText(error.Error(), error.Source(), error.Description()));
    } catch (const TextError& error) {
      ShowMessage(kInstallationCaption, error.what());
    } catch (...) {
      ShowMessage(kInstallationCaption, "Unknown Error");
    }
  }
  CoUninitialize();
  return 0;
}

int main(int argc, char** argv) { return DbSettingsMain(argc, argv); }
