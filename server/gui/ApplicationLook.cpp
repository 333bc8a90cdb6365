/*
 * Keeps the menu's looks in one table, built on the first call and alive until the program ends,
 * and finds a row by its command id, so the references handed out stay valid.
 */
#include "server/gui/ApplicationLook.h"

#include <vector>

#include "server/gui/ServerCommandIds.h"

const std::vector<ApplicationLook>& ApplicationLooks() {
  using namespace server_command;
  static const std::vector<ApplicationLook> looks = {
      {kLookOffice2000, "Windows", QColor(212, 208, 200), QColor(212, 208, 200)},
      {kLookOfficeXp, "Fusion", QColor(236, 233, 216), QColor(219, 216, 209)},
      {kLookOffice2003, "Fusion", QColor(227, 239, 255), QColor(169, 199, 240)},
      {kLookVisualStudio2005, "Fusion", QColor(240, 240, 234), QColor(229, 229, 215)},
      {kLookWindowsXp, "Fusion", QColor(239, 239, 239), QColor(233, 238, 246)},
  };
  return looks;
}

const ApplicationLook& LookOf(int commandId) {
  const std::vector<ApplicationLook>& looks = ApplicationLooks();
  for (const ApplicationLook& look : looks)
    if (look.commandId == commandId) return look;
  // The Windows XP row must stay in the table: without it, this call would recurse without end.
  return LookOf(server_command::kLookWindowsXp);
}
