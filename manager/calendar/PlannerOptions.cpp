/*
 * Moves the calendar's options between a CPlannerOptions record and the registry, and hands out
 * the record that is shared. ForEachStoredInt pairs each integer field with its section and value
 * name, and both Load and Save run through it, so reading and writing cannot drift apart. The two
 * working hours are handled beside it because they are doubles stored as hundredths. Load has to
 * come before Save, which writes nothing for a record that was never loaded.
 */
#include "manager/calendar/PlannerOptions.h"

#include <cmath>
#include <cstdint>
#include <map>

#include "registry/Registry.h"

namespace {

// Each section is "Options\" followed by its suffix ("\Work" ...); the
// doubled backslash between them stands for one key separator.
constexpr const char* kOptions = "Options";
constexpr const char* kWork = "Options\\Work";
constexpr const char* kDay = "Options\\Day";
constexpr const char* kWeek = "Options\\Week";
constexpr const char* kMonth = "Options\\Month";
constexpr const char* kCalendar = "Options\\Calendar";

constexpr const char* kHourFirst = "HourFirst";
constexpr const char* kHourLast = "HourLast";

std::string SectionKey(const std::string& baseKey, const char* section) { return baseKey + "\\" + section; }

}  // namespace

// Self is deduced as const in Save and as mutable in Load, so one list serves both. A new stored
// integer needs only a line here.
template <class Self, class Visit>
void CPlannerOptions::ForEachStoredInt(Self& self, Visit visit) {
  visit(kOptions, "BackColor", self.BackColor);
  visit(kOptions, "Type", self.Type);
  visit(kOptions, "ShowToolTip", self.ShowToolTip);
  visit(kOptions, "DefaultImages", self.DefaultImages);
  visit(kOptions, "DefaultClockIcons", self.DefaultClockIcons);
  visit(kWork, "FirstDayOfWeek", self.FirstDayOfWeek);
  visit(kDay, "TimeScale", self.TimeScale);
  visit(kWeek, "DrawTimeFinish", self.WeekDrawTimeFinish);
  visit(kWeek, "DrawTimeIcons", self.WeekDrawTimeIcons);
  visit(kMonth, "DrawTimeFinish", self.MonthDrawTimeFinish);
  visit(kMonth, "DrawTimeIcons", self.MonthDrawTimeIcons);
  visit(kMonth, "CompressWeekend", self.CompressWeekend);
  visit(kCalendar, "GradientFill", self.GradientFill);
  visit(kCalendar, "WeekNumbers", self.WeekNumbers);
}

int CPlannerOptions::HoursToStored(double hours) { return static_cast<int>(std::lround(hours * 100.0)); }

void CPlannerOptions::Load(const std::string& baseKey) {
  // Each section is read from the registry once per load and then served from this map. A section
  // whose snapshot throws is not entered, so its next value tries again.
  std::map<std::string, registry::KeySnapshot> sections;
  auto read = [&](const char* section, const char* name, int fallback) {
    try {
      auto found = sections.find(section);
      if (found == sections.end())
        found =
            sections
                .emplace(section, registry::Key::Snapshot(registry::Root::CurrentUser, SectionKey(baseKey, section)))
                .first;
      if (auto value = found->second.GetDword(name)) return static_cast<int>(*value);
    } catch (const std::exception&) {
      // An unreadable registry leaves the present value.
    }
    return fallback;
  };
  // The field is both the fallback and the target, so a missing value leaves it as it was.
  ForEachStoredInt(*this,
                   [&](const char* section, const char* name, int& field) { field = read(section, name, field); });
  HourFirst = StoredToHours(read(kWork, kHourFirst, HoursToStored(HourFirst)));
  HourLast = StoredToHours(read(kWork, kHourLast, HoursToStored(HourLast)));
  // Has to follow the reading above: the marks come from the flags just loaded, a flag of 0
  // (custom) setting its mark to 1.
  ImagesChanged = !DefaultImages;
  ClockIconsChanged = !DefaultClockIcons;
  ++LoadCount;
}

bool CPlannerOptions::Save(const std::string& baseKey) const {
  // Nothing to write counts as success; a record still holding its built-in defaults must not
  // replace the stored settings.
  if (LoadCount <= 0) return true;
  registry::Batch batch;
  auto write = [&](const char* section, const char* name, int value) {
    // A negative value survives the unsigned type: FirstDayOfWeek -1 is stored as 0xFFFFFFFF, and
    // the cast in Load makes it -1 again.
    batch.SetDword(registry::Root::CurrentUser, SectionKey(baseKey, section), name, static_cast<std::uint32_t>(value));
  };
  ForEachStoredInt(*this, [&](const char* section, const char* name, int field) { write(section, name, field); });
  write(kWork, kHourFirst, HoursToStored(HourFirst));
  write(kWork, kHourLast, HoursToStored(HourLast));
  try {
    batch.Commit();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

namespace {

// Not owned. Whoever registers a record must set this back to null before destroying it.
CPlannerOptions* g_pSharedPlannerOptions = nullptr;

}  // namespace

CPlannerOptions& PlannerOptionsRecord() {
  static CPlannerOptions own;
  return g_pSharedPlannerOptions ? *g_pSharedPlannerOptions : own;
}

void SetPlannerOptionsRecord(CPlannerOptions* record) { g_pSharedPlannerOptions = record; }
