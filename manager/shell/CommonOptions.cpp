/*
 * Moves the general options between the stored settings and one plain struct, and checks their
 * ranges. Load fills in defaults, Check returns the first refusal or nothing, and Store writes
 * without checking, so Check has to come first. The values are spread over the profile options, a
 * Database section and a registry key, and a new value needs its line in both Load and Store.
 */
#include "manager/shell/CommonOptions.h"

#include <QString>

#include "common/LogFile.h"
#include "common/RegistrySettings.h"
#include "common/SettingsNames.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/ClientOptions.h"
#include "manager/controls/ProfileOptions.h"
#include "manager/controls/ProfileSection.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"

namespace {

// Zero stands for a value that was never stored. This cannot hide a real choice, because each
// range in Check starts above 0.
template <typename T>
T OrDefault(T value, T fallback) {
  return value == 0 ? fallback : value;
}

std::optional<OptionRefusal> CheckInt(const char* field, int value, int low, int high) {
  if (value >= low && value <= high) return std::nullopt;
  return OptionRefusal{field, CCommonOptions::IntegerRangeText(low, high)};
}

// The limits themselves pass, so 0.1 and 100 are both valid years. A NaN fails the comparisons and
// is refused too.
std::optional<OptionRefusal> CheckNumber(const char* field, double value, double low, double high) {
  if (value >= low && value <= high) return std::nullopt;
  return OptionRefusal{field, CCommonOptions::NumberRangeText(low, high)};
}

}  // namespace

CommonOptionValues CCommonOptions::Load() {
  const CProfileOptions profile;
  CommonOptionValues values;
  // The flags are taken as read: 0 is a valid choice for them and must not turn into a default.
  values.searchFormByDefault = GetSearchFormByDefault();
  values.confirmRemove = profile.GetConfirmRemove();
  values.autoCleanLog = GetAutoCleanLog();
  values.displayInternalMsg = GetDisplayInternalMsg();
  values.useWord =
      static_cast<int>(CRegistrySettings(settings::kKeyOptions).GetDword(settings::kUseMsWordForConversion));
  values.keepLogDays = OrDefault(GetKeepLogDays(), 7);
  values.maxSalary = OrDefault(profile.GetMaxSalary(), 100000);
  values.stepSalary = OrDefault(profile.GetStepSalary(), 1000);
  values.maxYears = OrDefault(profile.GetMaxYear(), 80.0);
  values.stepYears = OrDefault(profile.GetStepYear(), 1.0);
  return values;
}

std::optional<OptionRefusal> CCommonOptions::Check(const CommonOptionValues& values) {
  if (auto refusal = CheckNumber("yearsStep", values.stepYears, 0.1, 100)) return refusal;
  if (auto refusal = CheckNumber("yearsMax", values.maxYears, 0.1, 100)) return refusal;
  if (auto refusal = CheckInt("salaryStep", values.stepSalary, 1, 10000)) return refusal;
  if (auto refusal = CheckInt("salaryMax", values.maxSalary, 1, 1000000)) return refusal;
  return CheckKeepDays(values.keepLogDays);
}

std::optional<OptionRefusal> CCommonOptions::CheckKeepDays(int days) {
  return CheckInt("keepDays", days, kMinKeepDays, kMaxKeepDays);
}

void CCommonOptions::Store(const CommonOptionValues& values) {
  // The log pointer can be null. The running log is then skipped, but its settings are still
  // stored below.
  if (g_pLogFile) {
    g_pLogFile->SetKeepDays(values.keepLogDays);
    g_pLogFile->SetAutoClean(values.autoCleanLog != 0);
  }
  const CProfileOptions profile;
  profile.SetConfirmRemove(values.confirmRemove);
  const CProfileSection database("Database");
  database.WriteInt(values.autoCleanLog, LoadResString(str::kAutoCleanLog));
  database.WriteInt(values.keepLogDays, LoadResString(str::kKeepLog));
  CRegistrySettings options(settings::kKeyOptions);
  options.SetDword(static_cast<DWORD>(values.displayInternalMsg), settings::kDisplayInternalMsg);
  options.SetDword(static_cast<DWORD>(values.searchFormByDefault), settings::kSearchFormByDefault);
  profile.SetMaxSalary(values.maxSalary);
  profile.SetMaxYear(values.maxYears);
  profile.SetStepSalary(values.stepSalary);
  profile.SetStepYear(values.stepYears);
  options.SetDword(static_cast<DWORD>(values.useWord), settings::kUseMsWordForConversion);
}

std::string CCommonOptions::IntegerRangeText(int low, int high) {
  return "Please enter an integer between " + std::to_string(low) + " and " + std::to_string(high) + ".";
}

std::string CCommonOptions::NumberRangeText(double low, double high) {
  // QString::number leaves out trailing zeros, so the text says between 0.1 and 100, where
  // std::to_string would give 0.100000 and 100.000000.
  return "Please enter a number between " + QString::number(low).toStdString() + " and " +
         QString::number(high).toStdString() + ".";
}
