/*
 * Reads two options from the registry and two from the profile. The profile entries are named by
 * string table texts, so changing those texts makes the getters look elsewhere and fall back to 0.
 */
#include "manager/controls/ClientOptions.h"

#include "common/RegistrySettings.h"
#include "common/SettingsNames.h"
#include "manager/controls/ProfileSection.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"

int GetDisplayInternalMsg() {
  return static_cast<int>(CRegistrySettings(settings::kKeyOptions).GetFlag(settings::kDisplayInternalMsg));
}

int GetSearchFormByDefault() {
  return static_cast<int>(CRegistrySettings(settings::kKeyOptions).GetDword(settings::kSearchFormByDefault));
}

int GetAutoCleanLog() { return CProfileSection("Database").GetInt(LoadResString(str::kAutoCleanLog), 0); }

int GetKeepLogDays() { return CProfileSection("Database").GetInt(LoadResString(str::kKeepLog), 0); }
