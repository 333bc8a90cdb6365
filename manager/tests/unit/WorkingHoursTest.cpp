/*
 * Pins the conversions between the half-hour labels of a day, minutes since midnight and the
 * stored hour value, whose two decimals are minutes. Labels are built and read back in several
 * locales. The choice of a first or last hour is then checked against the other end of the
 * interval, where bad text or an empty interval gives no value.
 */
#include <gtest/gtest.h>

#include <optional>

#include "manager/calendar/WorkingHours.h"

namespace {

const QLocale kC(QLocale::English, QLocale::UnitedKingdom);  // short times as "HH:mm"

TEST(WorkingHoursTest, FortyEightHalfHourLabels) {
  const QStringList labels = CWorkingHours::Labels(kC);
  // Asserted, not just expected, because the lines below index up to 47.
  ASSERT_EQ(labels.size(), 48);
  EXPECT_EQ(labels[0], "00:00");
  EXPECT_EQ(labels[1], "00:30");
  EXPECT_EQ(labels[19], "09:30");
  EXPECT_EQ(labels[47], "23:30");
}

// The C locale's short time carries seconds ("HH:mm:ss"); the labels never do.
TEST(WorkingHoursTest, LabelsShowHoursAndMinutesInEveryLocale) {
  struct Case {
    QLocale locale;
    const char* halfPastNine;
    const char* last;
  } cases[] = {
      {QLocale::c(), "09:30", "23:30"},
      {kC, "09:30", "23:30"},
      {QLocale(QLocale::German, QLocale::Germany), "09:30", "23:30"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.locale.name().toStdString());
    const QStringList labels = CWorkingHours::Labels(test.locale);
    EXPECT_EQ(labels[19].toStdString(), test.halfPastNine);
    EXPECT_EQ(labels[47].toStdString(), test.last);
    // 9 * 60 + 30 = 570, whatever the locale.
    EXPECT_EQ(CWorkingHours::MinutesOfLabel(test.halfPastNine, test.locale), 570);
  }
}

TEST(WorkingHoursTest, HourValuesAreHoursAndMinutes) {
  // 9.3 is 9:30, not 9.3 hours: 9 * 60 + 30 = 570 minutes, and 570 / 30 gives label 19. The row
  // 8.29 covers two roundings: binary fractions cannot hold it exactly, so cutting off decimals
  // could lose a minute of the 509, and 509 / 30 = 16.97 must give label 17, not 16.
  struct Case {
    double value;
    int minutes;
    int label;
  } cases[] = {
      {9.0, 540, 18}, {9.3, 570, 19}, {2.3, 150, 5}, {18.0, 1080, 36}, {8.29, 509, 17}, {0.0, 0, 0}, {23.3, 1410, 47},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.value);
    EXPECT_EQ(CWorkingHours::MinutesOf(test.value), test.minutes);
    EXPECT_EQ(CWorkingHours::LabelIndexOf(test.value), test.label);
    EXPECT_DOUBLE_EQ(CWorkingHours::HourValueOf(test.minutes), test.value);
  }
}

TEST(WorkingHoursTest, ChosenHoursAreCheckedAgainstTheOtherEnd) {
  struct Case {
    const char* label;
    bool first;  // choosing the first hour, else the last
    const char* text;
    double other;  // the other end of the working interval
    // Empty when the choice is refused.
    std::optional<double> expected;
  } cases[] = {
      {"a start of 9:30 is stored as 9.3", true, "09:30", 18.0, 9.3},
      {"2:30 stays 2:30", true, "02:30", 18.0, 2.3},
      {"a start at the end is refused", true, "18:00", 18.0, std::nullopt},
      {"a start after the end is refused", true, "19:00", 18.0, std::nullopt},
      {"a typed start that is no label is refused, not read as midnight", true, "9 o'clock", 18.0, std::nullopt},
      {"an empty text is refused", true, "", 18.0, std::nullopt},
      {"spaces around a label are fine", true, " 08:00 ", 18.0, 8.0},
      {"an end at the start is refused", false, "09:00", 9.0, std::nullopt},
      {"an end after a half-past start", false, "10:00", 9.3, 10.0},
      {"an end of 17:30", false, "17:30", 9.0, 17.3},
      {"a typed end that is no label is refused", false, "25:00", 9.0, std::nullopt},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.label);
    const std::optional<double> chosen = test.first ? CWorkingHours::ChooseFirst(test.text, test.other, kC)
                                                    : CWorkingHours::ChooseLast(test.text, test.other, kC);
    // A mismatch ends the test here, so both optionals hold a value when they are dereferenced
    // below.
    ASSERT_EQ(chosen.has_value(), test.expected.has_value());
    if (chosen) {
      EXPECT_DOUBLE_EQ(*chosen, *test.expected);
    }
  }
}

// This locale writes 12-hour times, so the morning and afternoon labels must stay distinguishable:
// index 19 has to read back as 570 and index 43 as 1290.
TEST(WorkingHoursTest, LabelsOfTheUsersLocaleReadBack) {
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  const QStringList labels = CWorkingHours::Labels(english);
  for (int index = 0; index < labels.size(); ++index)
    EXPECT_EQ(CWorkingHours::MinutesOfLabel(labels[index], english), index * 30) << labels[index].toStdString();
}

}  // namespace
