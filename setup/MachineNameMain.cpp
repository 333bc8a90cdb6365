// MachineName: records the computer's name for the installer.

#include <limits.h>
#include <unistd.h>

#include "common/RegistrySettings.h"
#include "common/SettingsNames.h"

int MachineNameMain() {
  try {
    char name[HOST_NAME_MAX + 1] = {};
    if (gethostname(name, sizeof name - 1) != 0) name[0] = '\0';
    CRegistrySettings(settings::kKeyEnvironment).SetString(name, settings::kComputerName);
  } catch (...) {
    // Nothing is reported: the installer reads what is there.
  }
  return 0;
}

int main() { return MachineNameMain(); }
