// MsdeControl: starts or stops the system's private database instance (see
// PrivateInstance.h), and keeps the autostart entry that starts it again at
// every logon of the user.
//
//   MsdeControl 1     make the instance when it does not exist, start it, add the entry
//   MsdeControl -1    stop the instance, remove the entry
//
// Any other number does nothing. The exit code is always 0; failures are told
// on standard error.

#include <string>
#include <vector>

#include "com/Com.h"
#include "setup/AutostartEntry.h"
#include "setup/PrivateInstance.h"
#include "setup/SetupCommandLine.h"
#include "setup/SetupMessages.h"

namespace {

constexpr const char* kStartupEntryName = "SQL Server Instance KV_MSDE2000";
constexpr const char* kStartupEntryComment = "Auto Start MS SQL Server 7.0";

enum class ServerAction { Start = 1, Stop = 6 };

// Starts or stops the instance; false with the reason when the tools fail.
bool RunScm(ServerAction action, std::string* why) {
  CPrivateInstance instance;
  return action == ServerAction::Start ? instance.Start(why) : instance.Stop(why);
}

void CreateStartupShortcut() {
  CAutostartEntry(kStartupEntryName).Write(CPrivateInstance().StartCommand(), kStartupEntryComment);
}

void DeleteStartupShortcut() { CAutostartEntry(kStartupEntryName).Remove(); }

void Fail(const char* text, const std::string& why) {
  ShowMessage(kMsdeCaption, text);
  ShowMessage(kMsdeCaption, why);
}

void MsdeControlMain(const std::vector<std::string>& fields) {
  if (fields.size() != 1) {
    ShowMessage(kMsdeCaption, "Not valid number of parameters");
    return;
  }
  std::string why;
  switch (LeadingNumber(fields[0])) {
    case 1:
      CreateStartupShortcut();
      if (!RunScm(ServerAction::Start, &why)) Fail("Failed to run MSDE server", why);
      break;
    case -1:
      if (!RunScm(ServerAction::Stop, &why)) Fail("Failed to stop MSDE server", why);
      DeleteStartupShortcut();
      break;
    default:
      break;
  }
}

}  // namespace

int main(int argc, char** argv) {
  CoInitialize();
  MsdeControlMain(ReadFields(CommandLineText(argc, argv)));
  CoUninitialize();
  return 0;
}
