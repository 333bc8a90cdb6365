/*
 * Drives CAppointmentBook the way an edit dialog does: take an appointment or one occurrence out
 * of the book, change a copy, then pass original, copy and rule to SaveEdited, or the appointment
 * to DeleteEdited. The result is judged by what the first week of 2024 shows afterwards. What
 * SaveEdited does depends on the original (new, plain, series or occurrence) and on the rule
 * (none, the series' own or a different one), and the tests go through combinations of the two.
 * Calendar supplies the same starting book each time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "manager/calendar/AppointmentBook.h"

namespace {

// Malformed text gives an invalid date and no error, so a typo here shows up only in a later
// comparison.
QDate D(const char* iso) { return QDate::fromString(iso, Qt::ISODate); }
QDateTime T(const char* iso) { return QDateTime::fromString(iso, Qt::ISODate); }

CAppointment Plain(const char* description, const char* start, const char* finish) {
  CAppointment appointment;
  appointment.Description = description;
  appointment.Start = T(start);
  appointment.Finish = T(finish);
  return appointment;
}

// Every day 9:00–10:00 from Monday 2024-01-01, five times.
CRecurrenceRule FiveDays() {
  CRecurrenceRule rule(CRecurrenceRule::Daily);
  rule.DateStart = D("2024-01-01");
  // Times of a rule are minutes since midnight: 540 to 600 here.
  rule.TimeStart = 9 * 60;
  rule.TimeFinish = 10 * 60;
  rule.LimitType = CRecurrenceRule::EndAfterCount;
  rule.LimitCount = 5;
  return rule;
}

// "description@yyyy-MM-dd HH:mm" of everything in the first week of 2024.
std::vector<std::string> FirstWeek(const CAppointmentBook& book) {
  std::vector<std::string> shown;
  // The range runs from midnight on the 1st to midnight on the 8th. The texts keep the order the
  // book returns, so the comparisons also require the occurrences sorted by start, with Lunch
  // after the Standup of the 3rd.
  for (const COccurrence& shows : book.OccurrencesBetween(T("2024-01-01T00:00:00"), T("2024-01-08T00:00:00")))
    shown.push_back((shows.appointment->Description + "@" + shows.start.toString("MM-dd HH:mm")).toStdString());
  return shown;
}

// A calendar with a series "Standup" (five days) and a plain "Lunch" on the 3rd.
struct Calendar {
  Calendar() {
    CAppointment series = Plain("Standup", "2024-01-01T09:00:00", "2024-01-01T10:00:00");
    series.Recurrence = FiveDays();
    // The book hands out the ids; they are kept because finding an appointment or removing an
    // occurrence later needs them.
    seriesId_ = book_.Add(series);
    lunchId_ = book_.Add(Plain("Lunch", "2024-01-03T12:00:00", "2024-01-03T13:00:00"));
  }
  // Works only while the series is in the book, since the result of Find is used directly.
  CAppointment Occurrence(const char* day) const { return book_.Find(seriesId_)->OccurrenceOn(D(day)); }

  CAppointmentBook book_;
  qint64 seriesId_ = 0;
  qint64 lunchId_ = 0;
};

// Inherits Calendar so that tests can use its members directly, while table tests can still build
// a separate Calendar for each row.
class AppointmentBookTest : public ::testing::Test, protected Calendar {};

TEST_F(AppointmentBookTest, DeleteInTheEditDialogRemovesWhatWasEdited) {
  struct Case {
    const char* label;
    // A function and not a value, because the appointment can be fetched only once the row's own
    // calendar exists.
    std::function<CAppointment(Calendar&)> edited;
    std::vector<std::string> expected;
  } cases[] = {
      {"a plain appointment",
       [](Calendar& t) { return *t.book_.Find(t.lunchId_); },
       {"Standup@01-01 09:00", "Standup@01-02 09:00", "Standup@01-03 09:00", "Standup@01-04 09:00",
        "Standup@01-05 09:00"}},
      {"one occurrence",
       [](Calendar& t) { return t.Occurrence("2024-01-02"); },
       {"Standup@01-01 09:00", "Standup@01-03 09:00", "Lunch@01-03 12:00", "Standup@01-04 09:00",
        "Standup@01-05 09:00"}},
      {"the series", [](Calendar& t) { return *t.book_.Find(t.seriesId_); }, {"Lunch@01-03 12:00"}},
      {"a new appointment, never stored",
       [](Calendar&) { return Plain("New", "2024-01-02T08:00:00", "2024-01-02T08:30:00"); },
       {"Standup@01-01 09:00", "Standup@01-02 09:00", "Standup@01-03 09:00", "Lunch@01-03 12:00", "Standup@01-04 09:00",
        "Standup@01-05 09:00"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.label);
    // Each deletion changes the book, so no row may start from the calendar of the one before.
    Calendar fresh;
    fresh.book_.DeleteEdited(test.edited(fresh));
    EXPECT_EQ(FirstWeek(fresh.book_), test.expected);
  }
}

TEST_F(AppointmentBookTest, AnOccurrenceSavedAsItIsBecomesAnException) {
  CAppointment edited = Occurrence("2024-01-02");
  edited.Description = "Standup (moved)";
  edited.Start = T("2024-01-02T11:00:00");
  edited.Finish = T("2024-01-02T11:30:00");
  // The original is fetched again, unedited, and the rule equals the one the series has, so only
  // the 2nd changes: it moves to 11:00 while the other four days stay at 09:00.
  book_.SaveEdited(Occurrence("2024-01-02"), edited, FiveDays());
  EXPECT_EQ(FirstWeek(book_),
            (std::vector<std::string>{"Standup@01-01 09:00", "Standup (moved)@01-02 11:00", "Standup@01-03 09:00",
                                      "Lunch@01-03 12:00", "Standup@01-04 09:00", "Standup@01-05 09:00"}));
  EXPECT_TRUE(book_.Find(seriesId_)->HasExceptions());
}

TEST_F(AppointmentBookTest, ANewPatternFromAnOccurrenceGivesTheSeriesItsDataAndDropsExceptions) {
  // Makes an exception first, so that there is one to drop.
  book_.RemoveOccurrence(seriesId_, D("2024-01-04"));
  CAppointment edited = Occurrence("2024-01-02");
  edited.Description = "Daily sync";
  CRecurrenceRule everyOtherDay = FiveDays();
  // Every second day, three times, gives the 1st, 3rd and 5th. The edit began at the 2nd, yet the
  // pattern still counts from its own start date. The 4th would be missing from this pattern
  // anyway, so only HasExceptions shows that the removal was dropped.
  everyOtherDay.Span = 2;
  everyOtherDay.LimitCount = 3;
  book_.SaveEdited(Occurrence("2024-01-02"), edited, everyOtherDay);
  EXPECT_EQ(FirstWeek(book_), (std::vector<std::string>{"Daily sync@01-01 09:00", "Daily sync@01-03 09:00",
                                                        "Lunch@01-03 12:00", "Daily sync@01-05 09:00"}));
  EXPECT_FALSE(book_.Find(seriesId_)->HasExceptions());
}

TEST_F(AppointmentBookTest, RemovingTheRuleLeavesOnePlainAppointment) {
  struct Case {
    const char* label;
    bool fromOccurrence;
    std::vector<std::string> expected;
  } cases[] = {
      {"the series opened", false, {"Standup@01-01 09:00", "Lunch@01-03 12:00"}},
      {"one occurrence opened", true, {"Lunch@01-03 12:00", "Standup@01-04 09:00"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.label);
    Calendar fresh;
    const CAppointment original =
        test.fromOccurrence ? fresh.Occurrence("2024-01-04") : *fresh.book_.Find(fresh.seriesId_);
    // No rule means no recurrence. The plain appointment left over takes the time of whatever was
    // opened: the 1st for the series, the 4th for the occurrence. The count of 2 shows that it
    // replaces the series and is not added beside it.
    fresh.book_.SaveEdited(original, original, std::nullopt);
    EXPECT_EQ(FirstWeek(fresh.book_), test.expected);
    EXPECT_EQ(fresh.book_.Appointments().size(), 2u);
  }
}

TEST_F(AppointmentBookTest, NewAndPlainAppointmentsTakeTheRuleTheDialogHolds) {
  CAppointment fresh = Plain("Call", "2024-01-02T15:00:00", "2024-01-02T15:15:00");
  CRecurrenceRule twice = FiveDays();
  twice.DateStart = D("2024-01-02");
  twice.TimeStart = 15 * 60;
  twice.TimeFinish = 15 * 60 + 15;
  twice.LimitCount = 2;
  // A default-constructed original stands for an appointment not yet stored, so this call adds
  // one.
  book_.SaveEdited(CAppointment(), fresh, twice);
  // The rule's times win over the appointment's own: Lunch leaves 12:00 on the 3rd and shows at
  // 15:00 on the 2nd and 3rd.
  book_.SaveEdited(*book_.Find(lunchId_), *book_.Find(lunchId_), twice);
  const std::vector<std::string> week = FirstWeek(book_);
  EXPECT_EQ(std::count(week.begin(), week.end(), "Call@01-02 15:00"), 1);
  EXPECT_EQ(std::count(week.begin(), week.end(), "Call@01-03 15:00"), 1);
  EXPECT_EQ(std::count(week.begin(), week.end(), "Lunch@01-02 15:00"), 1);
  EXPECT_EQ(std::count(week.begin(), week.end(), "Lunch@01-03 15:00"), 1);
}

TEST_F(AppointmentBookTest, TheSeriesSavedWithItsOwnRuleKeepsItsExceptions) {
  book_.RemoveOccurrence(seriesId_, D("2024-01-04"));
  CAppointment series = *book_.Find(seriesId_);
  series.Location = "Room 5";
  // FiveDays() builds a new but equal rule, so the rules must be compared by value. With an equal
  // rule the new location is stored and the removed 4th stays removed; a different rule would
  // clear the exceptions.
  book_.SaveEdited(series, series, FiveDays());
  EXPECT_TRUE(book_.Find(seriesId_)->HasExceptions());
  EXPECT_EQ(book_.Find(seriesId_)->Location, "Room 5");
}

}  // namespace
