/*
 * Checks how the planner's view options pass between a CPlannerOptions record and the registry. A
 * record is loaded from a base key, changed or left alone, and saved back, with values spread over
 * sections below Options. The fixture's Stored and Store go to the registry directly, so the tests
 * can see what was written and plant values without using the class under test. Load has to come
 * before Save, because a record that was never loaded writes nothing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "manager/calendar/PlannerOptions.h"
#include "registry/Registry.h"
#include "testing/RegistryScope.h"

namespace {

constexpr const char* kBase = "Software\\Zelt Software\\Manager\\Settings";

class PlannerOptionsTest : public ::testing::Test {
 protected:
  // Gives an empty optional both when the section is missing and when only the value is.
  static std::optional<std::uint32_t> Stored(const std::string& section, const char* name) {
    auto key = registry::Key::Open(registry::Root::CurrentUser, std::string(kBase) + "\\" + section);
    return key ? key->GetDword(name) : std::nullopt;
  }
  static void Store(const std::string& section, const char* name, std::uint32_t value) {
    registry::Key::Create(registry::Root::CurrentUser, std::string(kBase) + "\\" + section).SetDword(name, value);
  }

  RegistryScope registry_;
};

TEST_F(PlannerOptionsTest, FirstRunWithAnEmptyRegistryKeepsTheDefaults) {
  CPlannerOptions options;
  options.Load(kBase);
  EXPECT_EQ(options.LoadCount, 1);
  // Compared as unsigned because the top bit is set, which would make it a negative number in a
  // signed 32-bit type.
  EXPECT_EQ(static_cast<std::uint32_t>(options.BackColor), 0xFF000000u);
  EXPECT_EQ(options.Type, 0);
  EXPECT_EQ(options.ShowToolTip, 2);
  EXPECT_EQ(options.FirstDayOfWeek, -1);
  EXPECT_DOUBLE_EQ(options.HourFirst, 9.0);
  EXPECT_DOUBLE_EQ(options.HourLast, 18.0);
  EXPECT_EQ(options.WeekDrawTimeFinish, 1);
  EXPECT_EQ(options.MonthDrawTimeFinish, 1);
  EXPECT_EQ(options.CompressWeekend, 1);
  EXPECT_EQ(options.WeekNumbers, 1);
  EXPECT_EQ(options.GradientFill, 0);
  // Not default images: the view's own ones, marked as changed.
  EXPECT_EQ(options.ImagesChanged, 1);
  EXPECT_EQ(options.ClockIconsChanged, 1);
}

TEST_F(PlannerOptionsTest, HoursAreStoredInHundredthsRoundedToTheNearest) {
  struct Case {
    double hours;
    int stored;
  };
  // 17.336 hours is 1733.6 hundredths and is stored as 1734, so rounding goes up as well as down.
  const Case cases[] = {{9.0, 900}, {8.5, 850}, {8.29, 829}, {0.07, 7}, {23.99, 2399}, {17.336, 1734}, {0.0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(CPlannerOptions::HoursToStored(c.hours), c.stored) << c.hours;
    // The way back is compared in stored units, not hours: 17.336 returns as 17.34, but storing
    // that gives 1734 again.
    EXPECT_EQ(CPlannerOptions::HoursToStored(CPlannerOptions::StoredToHours(c.stored)), c.stored) << c.hours;
  }
}

TEST_F(PlannerOptionsTest, WorkingHourOf8Point29SurvivesRepeatedSaves) {
  // Truncating 8.29 * 100 (828.99...) stored 828: a hundredth lost per run.
  CPlannerOptions first;
  // Needed although the registry is empty, since Save skips a record that was not loaded.
  first.Load(kBase);
  first.HourFirst = 8.29;
  first.HourLast = 17.57;
  ASSERT_TRUE(first.Save(kBase));
  // Each pass loads what the one before saved, so a loss of even one hundredth in a run would show
  // up.
  for (int run = 0; run < 3; ++run) {
    CPlannerOptions next;
    next.Load(kBase);
    EXPECT_DOUBLE_EQ(next.HourFirst, 8.29) << run;
    EXPECT_DOUBLE_EQ(next.HourLast, 17.57) << run;
    ASSERT_TRUE(next.Save(kBase));
  }
  EXPECT_EQ(Stored("Options\\Work", "HourFirst"), 829u);
  EXPECT_EQ(Stored("Options\\Work", "HourLast"), 1757u);
}

TEST_F(PlannerOptionsTest, StoredValuesAreReadFromTheirSections) {
  Store("Options\\Work", "HourFirst", 850);
  Store("Options\\Work", "FirstDayOfWeek", 1);
  Store("Options", "Type", 3);
  // DefaultImages is the opposite of ImagesChanged: the stored 1 is read as 0 changed below, and a
  // record with changed images saves 0.
  Store("Options", "DefaultImages", 1);
  Store("Options\\Week", "DrawTimeFinish", 0);
  Store("Options\\Month", "DrawTimeIcons", 1);
  Store("Options\\Calendar", "WeekNumbers", 0);
  Store("Options\\Day", "TimeScale", 4);
  CPlannerOptions options;
  options.Load(kBase);
  EXPECT_DOUBLE_EQ(options.HourFirst, 8.5);
  // No HourLast was stored, so the default stays. A section that holds some values does not need
  // to hold them all.
  EXPECT_DOUBLE_EQ(options.HourLast, 18.0);
  EXPECT_EQ(options.FirstDayOfWeek, 1);
  EXPECT_EQ(options.Type, 3);
  EXPECT_EQ(options.ImagesChanged, 0);
  EXPECT_EQ(options.WeekDrawTimeFinish, 0);
  EXPECT_EQ(options.MonthDrawTimeFinish, 1);
  EXPECT_EQ(options.MonthDrawTimeIcons, 1);
  // The week and month sections use the same value names. Only the month's icons were stored, so
  // the week's must stay 0.
  EXPECT_EQ(options.WeekDrawTimeIcons, 0);
  EXPECT_EQ(options.WeekNumbers, 0);
  EXPECT_EQ(options.TimeScale, 4);
  ASSERT_TRUE(options.Save(kBase));
  EXPECT_EQ(Stored("Options\\Work", "HourFirst"), 850u);
}

TEST_F(PlannerOptionsTest, SaveWritesEveryValueUnderItsSection) {
  CPlannerOptions options;
  options.Load(kBase);
  ASSERT_TRUE(options.Save(kBase));
  struct Case {
    const char* section;
    const char* name;
    std::uint32_t value;
  };
  // The registry holds unsigned 32-bit numbers, so the first day of the week, -1, is stored as
  // 0xFFFFFFFF. The hours 9 and 18 appear as 900 and 1800.
  const Case cases[] = {
      {"Options", "BackColor", 0xFF000000u},
      {"Options", "Type", 0},
      {"Options", "ShowToolTip", 2},
      {"Options", "DefaultImages", 0},
      {"Options", "DefaultClockIcons", 0},
      {"Options\\Work", "FirstDayOfWeek", 0xFFFFFFFFu},
      {"Options\\Work", "HourFirst", 900},
      {"Options\\Work", "HourLast", 1800},
      {"Options\\Day", "TimeScale", 0},
      {"Options\\Week", "DrawTimeFinish", 1},
      {"Options\\Week", "DrawTimeIcons", 0},
      {"Options\\Month", "DrawTimeFinish", 1},
      {"Options\\Month", "DrawTimeIcons", 0},
      {"Options\\Month", "CompressWeekend", 1},
      {"Options\\Calendar", "GradientFill", 0},
      {"Options\\Calendar", "WeekNumbers", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(Stored(c.section, c.name), c.value) << c.section << " " << c.name;
  CPlannerOptions again;
  again.Load(kBase);
  // 0xFFFFFFFF must come back as -1, not as a large positive day number.
  EXPECT_EQ(again.FirstDayOfWeek, -1);
  EXPECT_EQ(again.BackColor, CPlannerOptions::kDefaultColour);
}

TEST_F(PlannerOptionsTest, ARecordThatWasNeverLoadedWritesNothing) {
  CPlannerOptions options;
  options.HourFirst = 7.0;
  // Writing nothing still counts as success, so the result alone does not tell whether anything
  // was stored. The missing key does.
  EXPECT_TRUE(options.Save(kBase));
  EXPECT_FALSE(registry::Key::Open(registry::Root::CurrentUser, std::string(kBase) + "\\Options\\Work"));
}

}  // namespace
