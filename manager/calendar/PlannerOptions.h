#pragma once
// How the calendar looks, kept for the whole run by the application object:
// loaded from the workspace's registry settings at start, saved at exit. The
// values live in the sub-keys "Options", "Options\Work", "Options\Day",
// "Options\Week", "Options\Month" and "Options\Calendar" of the base key.

#include <string>

class CPlannerOptions {
 public:
  static constexpr int kDefaultColour = static_cast<int>(0xFF000000u);

  // Grows by one with each load; only a loaded record is saved.
  int LoadCount = 0;
  int BackColor = kDefaultColour;
  int Type = 0;         // 0 day, 1 work week, 2 week, 3 month
  int ShowToolTip = 2;  // 0 none, 1 the kit's tooltip, 2 the program's own
  int DefaultImages = 0;
  int DefaultClockIcons = 0;
  int FirstDayOfWeek = -1;  // -1 the system's, 0 Sunday … 6 Saturday
  double HourFirst = 9.0;
  double HourLast = 18.0;
  int TimeScale = 0;
  int WeekDrawTimeFinish = 1;
  int WeekDrawTimeIcons = 0;
  int MonthDrawTimeFinish = 1;
  int MonthDrawTimeIcons = 0;
  int CompressWeekend = 1;
  int GradientFill = 0;
  int WeekNumbers = 1;
  // One-shot marks the calendar view consumes: set after each load.
  int ImagesChanged = 0;
  int ClockIconsChanged = 0;

  // Reads every stored value under `baseKey`, the present value standing in
  // for a missing one; then sets the two marks and counts the load.
  void Load(const std::string& baseKey);
  // Writes every stored value under `baseKey` in one registry write, only when
  // the record was loaded. False when the registry refused the write.
  bool Save(const std::string& baseKey) const;

  // Hours are stored as whole hundredths of an hour, rounded to the nearest:
  // 8.29 is stored as 829 (truncating would give 828 and lose a hundredth on
  // every save).
  static int HoursToStored(double hours);
  static double StoredToHours(int stored) { return stored / 100.0; }

 private:
  // Calls visit(section, name, field) for every stored integer field.
  template <class Self, class Visit>
  static void ForEachStoredInt(Self& self, Visit visit);
};

// The record the calendar page and its bars share: the application's once it
// registered it, else one of the process's own.
CPlannerOptions& PlannerOptionsRecord();
// Null goes back to the process's own record.
void SetPlannerOptionsRecord(CPlannerOptions* record);
