/*
 * Checks conversion between calendar parts, automation dates and time_t. A date counts days from
 * 30 December 1899, with the time of day as its fraction. Most tests go through DateFromParts and
 * DateToParts, which both return an optional that is empty when the input is out of range.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "com/OleDate.h"
#include "testing/TimeZoneScope.h"

namespace {

TEST(OleDate, ConvertsKnownDates) {
  struct Case {
    int year, month, day, hour, minute, second;
    DATE date;
  };
  // For -1.25 the whole part -1 names 29 December and .25 adds six hours to it, giving 06:00 that
  // day, not 18:00 the day before.
  const Case cases[] = {
      {1899, 12, 30, 0, 0, 0, 0.0},       {1900, 1, 1, 0, 0, 0, 2.0},
      {1899, 12, 29, 6, 0, 0, -1.25},  // before the epoch the fraction counts forward
      {1899, 12, 30, 12, 0, 0, 0.5},      {2000, 2, 29, 0, 0, 0, 36585.0},
      {2011, 4, 1, 18, 0, 0, 40634.75},   {100, 1, 1, 0, 0, 0, -657434.0},
      {9999, 12, 31, 0, 0, 0, 2958465.0},
  };
  for (const auto& c : cases) {
    auto date = DateFromParts(c.year, c.month, c.day, c.hour, c.minute, c.second);
    ASSERT_TRUE(date) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_DOUBLE_EQ(*date, c.date);
    auto parts = DateToParts(c.date);
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->year, c.year);
    EXPECT_EQ(parts->month, c.month);
    EXPECT_EQ(parts->day, c.day);
    EXPECT_EQ(parts->hour, c.hour);
    EXPECT_EQ(parts->minute, c.minute);
    EXPECT_EQ(parts->second, c.second);
  }
}

TEST(OleDate, RefusesImpossibleDates) {
  EXPECT_FALSE(DateFromParts(2011, 2, 29));
  EXPECT_FALSE(DateFromParts(2011, 13, 1));
  EXPECT_FALSE(DateFromParts(99, 12, 31));
  EXPECT_FALSE(DateFromParts(2011, 4, 1, 24));
  // The last valid day, 31 December 9999, is 2958465, so three million is out of range.
  EXPECT_FALSE(DateToParts(3e6));
}

TEST(OleDate, RoundsToTheNearestSecondAcrossMidnight) {
  // Day 40634 is 1 April 2011. Rounding 23:59:59.9 up has to carry into the date as well, or the
  // result would stay on 31 March.
  auto parts = DateToParts(40634.0 - 0.1 / 86400.0);  // a tenth of a second before midnight
  ASSERT_TRUE(parts);
  EXPECT_EQ(parts->day, 1);
  EXPECT_EQ(parts->month, 4);
  EXPECT_EQ(parts->hour, 0);
  EXPECT_EQ(DateToParts(*DateFromParts(2011, 4, 1, 9, 15, 2))->second, 2);
}

TEST(OleDate, WeekdayAndDayOfYear) {
  auto parts = DateToParts(*DateFromParts(2011, 4, 1));
  EXPECT_EQ(parts->dayOfWeek, 5);  // a Friday
  // Counted from zero: 31 + 28 + 31 days come before 1 April.
  EXPECT_EQ(parts->dayOfYear, 90);
  // This date is day -1, so the weekday must also wrap correctly for negative numbers.
  EXPECT_EQ(DateToParts(*DateFromParts(1899, 12, 29))->dayOfWeek, 5);
}

TEST(OleDate, LocalTimeRoundTrip) {
  // Fixes the local zone, so the expected value does not depend on the machine's setting.
  TimeZoneScope zone("America/New_York");
  std::time_t instant = 1301663702;  // 2011-04-01 09:15:02 in New York (daylight time)
  DATE date = DateFromTimeT(instant);
  EXPECT_DOUBLE_EQ(date, *DateFromParts(2011, 4, 1, 9, 15, 2));
  EXPECT_EQ(DateToTimeT(date), instant);
}

}  // namespace
