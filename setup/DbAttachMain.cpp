// DbAttach: creates the system's database on a database server, asking
// before it replaces a database of the same name (which it keeps under
// another name), and records the outcome for the installer.
//
//   DbAttach "server;login;password;database;data file;log file;log path;authentication"
//
// The password field takes "-" (standard input), "@<file>" or nothing (see
// PasswordField.h). The first administrator's password comes from
// KV_ADMIN_PASSWORD, else as the next line of standard input; there is no
// default one. The administrator's login is KV_ADMIN_LOGIN, else "admin".
// Standard input thus carries, one per line and each only when asked for: the
// SQL password, the administrator's password, the answer to the question.
// The log path must lie in a folder of the caller's that nobody else can
// write to (see AttachLogPath.h); the log is readable by its owner only.

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "com/Com.h"
#include "common/LogFile.h"
#include "common/RegistrySettings.h"
#include "common/SettingsNames.h"
#include "setup/AdoConnection.h"
#include "setup/AttachLogPath.h"
#include "setup/PasswordField.h"
#include "setup/SetupCommandLine.h"
#include "setup/SetupMessages.h"

namespace {

constexpr std::size_t kFieldCount = 8;
constexpr DWORD kResultFailed = 0xFFFFFFFF;
constexpr DWORD kResultDone = 1;

std::string Environment(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value && *value ? value : fallback;
}

std::string AdministratorPassword() {
  if (const char* value = std::getenv("KV_ADMIN_PASSWORD"); value && *value) return value;
  std::fprintf(stderr, "%s: password of the first administrator: ", kInstallationCaption);
  std::fflush(stderr);
  std::string password;
  std::getline(std::cin, password);
  if (password.empty())
    throw TextError("The first administrator needs a password: set KV_ADMIN_PASSWORD or give it on standard input.");
  return password;
}

struct AttachFields {
  std::string server, login, password, database, dataFile, logFile;
  long authentication = 0;
  std::string administratorPassword;
};

void Attach(const AttachFields& fields, CRegistrySettings& environment, CLogFile& log) {
  CAdoConnection connection(fields.server, "postgres", fields.login, fields.password, fields.authentication,
                            "SQLOLEDB.1");
  bool created =
      connection.AttachDatabase(fields.database, fields.dataFile, fields.logFile,
                                [](const std::string& question) { return AskYesNo(kInstallationCaption, question); });
  if (created)
    connection.CreateAdministrator(fields.database, Environment("KV_ADMIN_LOGIN", "admin"),
                                   fields.administratorPassword);
  environment.SetDword(kResultDone, settings::kResultInstallDatabase);
  log.WriteMessage("Dbattach () - OK");
}

// The log of this run, at the path the installer gave; a path that is
// refused is said so, and the job goes on without a log.
void OpenLog(CLogFile& log, const std::string& path) {
  try {
    PrepareAttachLogPath(path);
  } catch (const TextError& error) {
    ShowMessage(kInstallationCaption, error.what());
    return;
  }
  log.Open();
}

}  // namespace

int main(int argc, char** argv) {
  CoInitialize();
  CRegistrySettings environment(settings::kKeyEnvironment);
  environment.SetDword(kResultFailed, settings::kResultInstallDatabase);
  std::vector<std::string> fields = ReadFields(CommandLineText(argc, argv));
  if (fields.size() != kFieldCount) {
    ShowMessage(kInstallationCaption, "Not valid number of parameters");
    CoUninitialize();
    return 0;
  }
  // The whole command line is checked before any file is touched.
  try {
    CheckPasswordField(fields[2], "SQL password");
  } catch (const TextError& error) {
    ShowMessage(kInstallationCaption, error.what());
    CoUninitialize();
    return 0;
  }
  LogFileOptions attachLog;
  attachLog.flavour = LogFlavour::Attach;
  CLogFile log("InstallShield - KV3.0 ZQ - Function Dbattach()", fields[6], attachLog);
  OpenLog(log, fields[6]);
  try {
    AttachFields attach{fields[0], fields[1], ReadPasswordField(fields[2], "SQL password", std::cin), fields[3],
                        fields[4], fields[5], LeadingNumber(fields[7]),
                        // Asked before anything is made, so that a database never lacks its administrator.
                        AdministratorPassword()};
    Attach(attach, environment, log);
  } catch (const ComError& error) {
    std::string text = ComErrorText(error.Error(), error.Source(), error.Description());
    ShowMessage(kInstallationCaption, text);
    log.WriteError(text);
  } catch (const TextError& error) {
    ShowMessage(kInstallationCaption, error.what());
    log.WriteError(error.what());
  } catch (...) {
    ShowMessage(kInstallationCaption, "Unknown Error");
    log.WriteError("Unknown Error");
  }
  CoUninitialize();
  return 0;
}
