// What the calendar page hands the planner: items for the days shown, found
// again by their ids, and the background colours as the options keep them.

#include <gtest/gtest.h>

#include <map>

#include "manager/calendar/AppointmentBook.h"
#include "manager/calendar/CalendarItems.h"
#include "manager/calendar/PlannerColours.h"

namespace {

// All dates lie in March 2026, where the 9th is a Monday.
QDateTime At(int day, int hour, int minute = 0) { return QDateTime(QDate(2026, 3, day), QTime(hour, minute)); }

// Each test starts from one plain appointment and a five-day series with one day deleted and one
// moved, so a listing of the week meets each kind of item the tests tell apart.
class CalendarItemsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CAppointment plain;
    plain.Description = "Interview";
    plain.Start = At(10, 14);
    plain.Finish = At(10, 15);
    plainId_ = book_.Add(plain);

    CRecurrenceRule daily(CRecurrenceRule::Daily);
    daily.DateStart = QDate(2026, 3, 9);
    daily.TimeStart = 9 * 60;
    daily.TimeFinish = 9 * 60 + 30;
    daily.LimitType = CRecurrenceRule::EndAfterCount;
    daily.LimitCount = 5;
    CAppointment series;
    series.Description = "Standup";
    series.Start = At(9, 9);
    series.Finish = At(9, 9, 30);
    series.Recurrence = daily;
    seriesId_ = book_.Add(series);
    book_.RemoveOccurrence(seriesId_, QDate(2026, 3, 12));
    // The copy keeps its date in the series, the 11th, apart from its Start. UpdateOccurrence
    // relies on that to know which day is replaced, whatever the new time is.
    CAppointment moved = book_.Find(seriesId_)->OccurrenceOn(QDate(2026, 3, 11));
    moved.Start = At(11, 16);
    moved.Finish = At(11, 17);
    book_.UpdateOccurrence(moved);
  }

  CAppointmentBook book_;
  // Built on book_, so it must be declared after it. It exists before SetUp fills the book, so it
  // has to look into the book at each call.
  CCalendarItems items_{book_};
  qint64 plainId_ = 0;
  qint64 seriesId_ = 0;
};

// The week: the plain appointment, four occurrences (the 12th deleted, the
// 11th moved to 16:00); each id leads back to what the item shows.
TEST_F(CalendarItemsTest, ItemsOfTheWeekLeadBackToTheirAppointments) {
  const QList<PlannerItem> items = items_.ItemsBetween(At(9, 0), At(16, 0));
  struct Seen {
    QDateTime start;
    PlannerItem::Recurrence recurrence;
    QDate occurrenceDate;
  };
  // Keyed by start time, which is unique in this week, so each item finds its one expected entry.
  // The size check rules out extra and missing items, such as one for the deleted 12th.
  const std::map<QDateTime, Seen> expected = {
      {At(9, 9), {At(9, 9), PlannerItem::Recurrence::Occurrence, QDate(2026, 3, 9)}},
      {At(10, 9), {At(10, 9), PlannerItem::Recurrence::Occurrence, QDate(2026, 3, 10)}},
      {At(10, 14), {At(10, 14), PlannerItem::Recurrence::None, QDate()}},
      {At(11, 16), {At(11, 16), PlannerItem::Recurrence::ChangedOccurrence, QDate(2026, 3, 11)}},
      {At(13, 9), {At(13, 9), PlannerItem::Recurrence::Occurrence, QDate(2026, 3, 13)}},
  };
  ASSERT_EQ(items.size(), qsizetype(expected.size()));
  for (const PlannerItem& item : items) {
    const auto found = expected.find(item.start);
    ASSERT_NE(found, expected.end()) << item.start.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(item.recurrence, found->second.recurrence);
    const std::optional<CAppointment> shown = items_.Resolve(item.id);
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->Start, item.start);
    EXPECT_EQ(shown->Finish, item.end);
    EXPECT_EQ(shown->OccurrenceDate, found->second.occurrenceDate);
    // An occurrence names its series here; a plain appointment has 0.
    EXPECT_EQ(shown->RecurrenceId, found->second.occurrenceDate.isValid() ? seriesId_ : 0);
    // The sign tells the kinds apart: a plain appointment's item has a positive id, an
    // occurrence's does not.
    EXPECT_EQ(item.id > 0, !found->second.occurrenceDate.isValid());
  }
  // The same occurrence has the same id in another listing.
  const QList<PlannerItem> monday = items_.ItemsBetween(At(9, 0), At(10, 0));
  ASSERT_EQ(monday.size(), 1);
  // Requires the 9th to come first in the longer listing too.
  EXPECT_EQ(monday[0].id, items.front().id);
}

// Ids of what no longer exists lead nowhere.
TEST_F(CalendarItemsTest, GoneItemsResolveToNothing) {
  // The window ends at noon, so front() is the 9:00 occurrence and not the interview at 14:00.
  const qint64 tuesday = items_.ItemsBetween(At(10, 0), At(10, 12)).front().id;
  const qint64 friday = items_.ItemsBetween(At(13, 0), At(14, 0)).front().id;
  book_.RemoveOccurrence(seriesId_, QDate(2026, 3, 13));
  // Removing one occurrence ends only its own id; Tuesday's goes when the whole series does.
  EXPECT_FALSE(items_.Resolve(friday).has_value());
  EXPECT_TRUE(items_.Resolve(tuesday).has_value());
  book_.Remove(seriesId_);
  book_.Remove(plainId_);
  EXPECT_FALSE(items_.Resolve(tuesday).has_value());
  EXPECT_FALSE(items_.Resolve(plainId_).has_value());
  EXPECT_FALSE(items_.Resolve(seriesId_).has_value());
}

// Stored colours are 0x00BBGGRR; the default mark is no colour.
TEST(PlannerColoursTest, StoredValuesAndColours) {
  const struct {
    int stored;
    QColor colour;
  } cases[] = {
      {CPlannerColours::kDefault, QColor()}, {0x00D5FFFF, QColor(255, 255, 213)}, {0x00E6D8CF, QColor(207, 216, 230)},
      {0x00AED0FA, QColor(250, 208, 174)},   {0x00FFFFFF, QColor(255, 255, 255)},
  };
  for (const auto& c : cases) {
    // Red sits in the low byte: 0x00E6D8CF is red 0xCF = 207, green 0xD8 = 216, blue 0xE6 = 230.
    // Both directions are checked, so kDefault must turn into an invalid QColor and back.
    EXPECT_EQ(CPlannerColours::ToColor(c.stored), c.colour) << std::hex << c.stored;
    EXPECT_EQ(CPlannerColours::FromColor(c.colour), c.stored) << std::hex << c.stored;
  }
  EXPECT_EQ(CPlannerColours::kBackground.size(), 13u);
  EXPECT_EQ(CPlannerColours::kBackground.front(), CPlannerColours::kDefault);
}

}  // namespace
