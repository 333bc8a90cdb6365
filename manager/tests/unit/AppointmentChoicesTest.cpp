/*
 * Pins the fixed choices that the calendar offers: the lists of the recurrence page, the time
 * format, the label and show-time-as colours, and the strip of clock icons. These are addressed by
 * index, so the tests check the position of an entry as well as its text or picture, and moving
 * one breaks them.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTime>
#include <set>

#include "manager/calendar/AppointmentColours.h"
#include "manager/calendar/PlannerClockIcons.h"
#include "manager/calendar/RecurrenceChoices.h"
#include "manager/calendar/RecurrenceRule.h"

namespace {

// A fixed locale keeps the day and month names independent of the machine's settings.
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

// Each entry of the "The …" lists sits at the index that is the rule's value
// for it, so the page can hand list indexes to the rule as they are.
TEST(AppointmentChoicesTest, TheOrdinalAndDayListsStandAtTheRulesValues) {
  const QStringList ordinals = CRecurrenceChoices::Ordinals();
  // value() gives an empty string for an index past the end, so a short list fails the comparison.
  // The day list is read with [], which is why its size is asserted first.
  EXPECT_EQ(ordinals.value(CRecurrenceRule::First), "first");
  EXPECT_EQ(ordinals.value(CRecurrenceRule::Fourth), "fourth");
  EXPECT_EQ(ordinals.value(CRecurrenceRule::Last), "last");
  EXPECT_EQ(ordinals.size(), 5);

  const QStringList days = CRecurrenceChoices::DayTypes(kEnglish);
  ASSERT_EQ(days.size(), 10);
  EXPECT_EQ(days[CRecurrenceRule::AnyDay], "day");
  EXPECT_EQ(days[CRecurrenceRule::Weekday], "weekday");
  EXPECT_EQ(days[CRecurrenceRule::WeekendDay], "weekend day");
  EXPECT_EQ(days[CRecurrenceRule::Monday], "Monday");
  EXPECT_EQ(days[CRecurrenceRule::Sunday], "Sunday");
  // A new rule's default for a start on Friday 2024-01-05 is the weekday + 2.
  EXPECT_EQ(days[CRecurrenceRule::DayTypeOf(QDate(2024, 1, 5))], "Friday");
  // The month list counts from 0, unlike QDate, whose February is 2.
  EXPECT_EQ(CRecurrenceChoices::MonthNames(kEnglish).value(1), "February");
}

TEST(AppointmentChoicesTest, TimesOfDayAreShownWithoutSeconds) {
  EXPECT_EQ(CRecurrenceChoices::TimeFormat(QLocale::c()), "HH:mm");
  EXPECT_EQ(CRecurrenceChoices::TimeFormat(QLocale(QLocale::English, QLocale::UnitedKingdom)), "HH:mm");
  // The exact US pattern varies with Qt's locale data, so only the lack of seconds and the
  // two-digit minutes are required.
  EXPECT_FALSE(CRecurrenceChoices::TimeFormat(kEnglish).contains('s'));
  EXPECT_TRUE(CRecurrenceChoices::TimeFormat(kEnglish).contains("mm"));
}

TEST(AppointmentChoicesTest, LabelAndShowTimeAsColours) {
  struct Case {
    // Points into the list the function returns by reference, so the list must outlive the call.
    const std::vector<CAppointmentColours::Entry>* list;
    int index;
    const char* name;
    QRgb rgb;
  } cases[] = {
      {&CAppointmentColours::Labels(), 0, "None", qRgb(255, 255, 255)},
      {&CAppointmentColours::Labels(), 1, "Important", qRgb(255, 148, 132)},
      {&CAppointmentColours::Labels(), 6, "Travel Requied", qRgb(132, 239, 247)},
      {&CAppointmentColours::Labels(), 10, "Phone Call", qRgb(255, 231, 115)},
      {&CAppointmentColours::ShowTimeAs(), 1, "Tentative", qRgb(178, 207, 251)},
      {&CAppointmentColours::ShowTimeAs(), 2, "Busy", qRgb(0, 0, 255)},
      {&CAppointmentColours::ShowTimeAs(), 3, "Out of office", qRgb(128, 0, 128)},
  };
  EXPECT_EQ(CAppointmentColours::Labels().size(), 11u);
  EXPECT_EQ(CAppointmentColours::ShowTimeAs().size(), 4u);
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ((*test.list)[test.index].name, test.name);
    EXPECT_EQ((*test.list)[test.index].colour.rgb(), test.rgb);
  }
}

TEST(AppointmentChoicesTest, OneClockPerFiveMinutes) {
  EXPECT_EQ(CPlannerClockIcons::IndexOf(QTime(0, 0)), 0);
  // Minutes round down to the five-minute step: 34 / 5 is 6, so 9:34 gives 108 + 6 = 114. The last
  // step of the day, 23:55 to 23:59, gives 276 + 11 = 287.
  EXPECT_EQ(CPlannerClockIcons::IndexOf(QTime(9, 34)), 9 * 12 + 6);
  EXPECT_EQ(CPlannerClockIcons::IndexOf(QTime(23, 59)), 287);
  const QImage strip = CPlannerClockIcons::Strip();
  // All 288 icons stand in one row, 4320 pixels wide; icon n starts at x = 15 * n.
  EXPECT_EQ(strip.size(), QSize(15 * 288, 15));
  // The same hands on a morning and an afternoon face differ; every icon of
  // the day differs from every other.
  EXPECT_NE(CPlannerClockIcons::Icon(3 * 12), CPlannerClockIcons::Icon(15 * 12));
  std::set<QByteArray> seen;
  for (int index = 0; index < CPlannerClockIcons::kCount; ++index) {
    const QImage icon = CPlannerClockIcons::Icon(index);
    EXPECT_EQ(icon, strip.copy(index * 15, 0, 15, 15)) << index;
    // A set needs an ordered key, which QImage is not, so the pixels are copied into a byte array.
    // Two equal icons would collapse into one entry and leave fewer than 288.
    seen.insert(QByteArray(reinterpret_cast<const char*>(icon.constBits()), int(icon.sizeInBytes())));
  }
  EXPECT_EQ(seen.size(), 288u);
}

}  // namespace
