/*
 * Checks recurring appointments, from the bare pattern up to concrete occurrences. Make builds
 * rules, PatternCases pairs them with the expected days, and two tests run that table through
 * DatesBetween and NthDate. The appointment tests start from DailySeries or a series of their own,
 * add removed or changed occurrences, and read the result back through OccurrencesBetween. The
 * last tests set a time zone with summer time and check wall-clock times around the days the
 * clocks change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "manager/calendar/Appointment.h"
#include "manager/calendar/LocalDayClock.h"
#include "manager/calendar/RecurrenceRule.h"
#include "testing/TimeZoneScope.h"

namespace {

using Rule = CRecurrenceRule;

// A text that does not parse gives an invalid date and no error, so a mistyped case shows up only
// as a wrong result.
QDate D(const char* iso) { return QDate::fromString(iso, Qt::ISODate); }
// A text without an offset is read as local time, so the moment it names depends on the time zone
// in force at the call.
QDateTime T(const char* iso) { return QDateTime::fromString(iso, Qt::ISODate); }

// Dates are compared as ISO texts, which keeps the tables short and makes a failure print readable
// days.
std::vector<std::string> Texts(const std::vector<QDate>& dates) {
  std::vector<std::string> texts;
  for (const QDate& date : dates) texts.push_back(date.toString(Qt::ISODate).toStdString());
  return texts;
}

// A rule of `kind` starting on `start`, then shaped by `shape`.
Rule Make(Rule::Kind kind, const char* start, const std::function<void(Rule&)>& shape) {
  Rule rule(kind);
  // The common fields are set before shape runs, so a shape may override them.
  rule.DateStart = D(start);
  // Times are minutes since midnight: 540 is 9:00 and 600 is 10:00.
  rule.TimeStart = 9 * 60;
  rule.TimeFinish = 10 * 60;
  shape(rule);
  return rule;
}

// LimitType selects the limit that applies, so it is set together with its value.
void Count(Rule& rule, int count) {
  rule.LimitType = Rule::EndAfterCount;
  rule.LimitCount = count;
}

// The end day is inclusive: a daily rule from January 1 that ends by January 3 falls on three
// days.
void EndBy(Rule& rule, const char* day) {
  rule.LimitType = Rule::EndByDate;
  rule.LimitDate = D(day);
}

// Both from and to belong to the window: February 1 to February 5 lists five days of a daily
// series.
struct PatternCase {
  const char* label;
  Rule rule;
  const char* from;
  const char* to;
  std::vector<std::string> expected;
};

// Every pattern page's rules, with counts and end dates, worked out on a
// calendar (2024-01-01 is a Monday; 2024 is a leap year, 2025 is not).
std::vector<PatternCase> PatternCases() {
  // Days is a bit mask that starts with Monday: 0x01 is Monday, 0x02 Tuesday, 0x10 Friday and 0x40
  // Sunday. Pattern days before the start are skipped and do not use up the count, but the span
  // still steps from the start's own week or month. Day 15 every 2 months from January 20 passes
  // over January 15 and falls on March 15 and May 15. A day the month lacks moves back to the
  // month's last day, so day 31 gives February 29 in 2024.
  return {
      {"daily every 2 days, 4 times",
       Make(Rule::Daily, "2024-01-30", [](Rule& r) { r.Span = 2, Count(r, 4); }),
       "2024-01-01",
       "2024-03-31",
       {"2024-01-30", "2024-02-01", "2024-02-03", "2024-02-05"}},
      {"daily every day until an end date",
       Make(Rule::Daily, "2024-01-01", [](Rule& r) { EndBy(r, "2024-01-03"); }),
       "2023-12-01",
       "2024-01-10",
       {"2024-01-01", "2024-01-02", "2024-01-03"}},
      {"every weekday from a Saturday, 3 times",
       Make(Rule::Daily, "2024-01-06", [](Rule& r) { r.Type = 1, Count(r, 3); }),
       "2024-01-01",
       "2024-01-31",
       {"2024-01-08", "2024-01-09", "2024-01-10"}},
      {"every weekday, 7 times, passes a weekend",
       Make(Rule::Daily, "2024-01-04", [](Rule& r) { r.Type = 1, Count(r, 7); }),
       "2024-01-01",
       "2024-01-31",
       {"2024-01-04", "2024-01-05", "2024-01-08", "2024-01-09", "2024-01-10", "2024-01-11", "2024-01-12"}},
      {"weekly on Monday and Friday from a Wednesday, 4 times",
       Make(Rule::Weekly, "2024-01-03", [](Rule& r) { r.Days = 0x01 | 0x10, Count(r, 4); }),
       "2024-01-01",
       "2024-02-29",
       {"2024-01-05", "2024-01-08", "2024-01-12", "2024-01-15"}},
      {"every second week on Tuesday, no end",
       Make(Rule::Weekly, "2024-01-02", [](Rule& r) { r.Span = 2, r.Days = 0x02; }),
       "2024-01-01",
       "2024-01-31",
       {"2024-01-02", "2024-01-16", "2024-01-30"}},
      {"every second week on Sunday, counted from the start's week",
       Make(Rule::Weekly, "2024-01-03", [](Rule& r) { r.Span = 2, r.Days = 0x40, Count(r, 3); }),
       "2024-01-01",
       "2024-03-31",
       {"2024-01-07", "2024-01-21", "2024-02-04"}},
      {"monthly day 31 in a leap year falls on February 29 and April 30",
       Make(Rule::Monthly, "2024-01-31", [](Rule& r) { r.Day = 31, Count(r, 4); }),
       "2024-01-01",
       "2024-12-31",
       {"2024-01-31", "2024-02-29", "2024-03-31", "2024-04-30"}},
      {"monthly day 31 in a common year falls on February 28",
       Make(Rule::Monthly, "2025-01-31", [](Rule& r) { r.Day = 31, Count(r, 3); }),
       "2025-01-01",
       "2025-12-31",
       {"2025-01-31", "2025-02-28", "2025-03-31"}},
      {"monthly day 15 every 2 months, the start month's day already past",
       Make(Rule::Monthly, "2024-01-20", [](Rule& r) { r.Day = 15, r.DaySpan = 2, Count(r, 2); }),
       "2024-01-01",
       "2024-12-31",
       {"2024-03-15", "2024-05-15"}},
      {"monthly: the last Friday",
       Make(Rule::Monthly, "2024-01-01",
            [](Rule& r) { r.Type = 1, r.DayTypeDay = Rule::Last, r.DayTypeWeekDay = Rule::Monday + 4, Count(r, 3); }),
       "2024-01-01",
       "2024-12-31",
       {"2024-01-26", "2024-02-23", "2024-03-29"}},
      {"monthly: the first weekday, months starting on a Saturday",
       Make(Rule::Monthly, "2024-06-01",
            [](Rule& r) { r.Type = 1, r.DayTypeDay = Rule::First, r.DayTypeWeekDay = Rule::Weekday, Count(r, 2); }),
       "2024-06-01",
       "2024-12-31",
       {"2024-06-03", "2024-07-01"}},
      {"monthly: the second weekend day",
       Make(Rule::Monthly, "2024-06-01",
            [](Rule& r) { r.Type = 1, r.DayTypeDay = Rule::Second, r.DayTypeWeekDay = Rule::WeekendDay, Count(r, 1); }),
       "2024-06-01",
       "2024-12-31",
       {"2024-06-02"}},
      {"monthly: the last day, every 3 months",
       Make(Rule::Monthly, "2024-01-10",
            [](Rule& r) {
              // The window runs to the end of 2025, so it is the end date that stops the list:
              // after October 31 the next day would be January 31, 2025.
              r.Type = 1, r.DayTypeDay = Rule::Last, r.DayTypeWeekDay = Rule::AnyDay, r.DayTypeSpan = 3;
              EndBy(r, "2024-12-31");
            }),
       "2024-01-01",
       "2025-12-31",
       {"2024-01-31", "2024-04-30", "2024-07-31", "2024-10-31"}},
      {"monthly: the fourth Wednesday, window in the middle",
       Make(Rule::Monthly, "2024-01-01",
            [](Rule& r) { r.Type = 1, r.DayTypeDay = Rule::Fourth, r.DayTypeWeekDay = Rule::Monday + 2; }),
       "2024-02-01",
       "2024-03-31",
       {"2024-02-28", "2024-03-27"}},
      {"yearly February 29 falls on February 28 in common years",
       Make(Rule::Yearly, "2024-02-29", [](Rule& r) { r.Day = 29, r.DayMonth = 2, Count(r, 5); }),
       "2024-01-01",
       "2030-12-31",
       {"2024-02-29", "2025-02-28", "2026-02-28", "2027-02-28", "2028-02-29"}},
      {"yearly: the last Friday of November",
       Make(Rule::Yearly, "2024-01-01",
            [](Rule& r) {
              // Weekdays count up from Monday, so Monday + 4 is Friday. The last one in November
              // is the 29th in 2024 and the 28th in 2025.
              r.Type = 1, r.DayTypeDay = Rule::Last, r.DayTypeWeekDay = Rule::Monday + 4, r.DayTypeMonth = 11;
              Count(r, 2);
            }),
       "2024-01-01",
       "2030-12-31",
       {"2024-11-29", "2025-11-28"}},
      {"yearly March 10 until the day before the third",
       Make(Rule::Yearly, "2024-03-10", [](Rule& r) { r.Day = 10, r.DayMonth = 3, EndBy(r, "2026-03-09"); }),
       "2024-01-01",
       "2030-12-31",
       {"2024-03-10", "2025-03-10"}},
      {"yearly, the start's date already past in its year",
       Make(Rule::Yearly, "2024-05-01", [](Rule& r) { r.Day = 10, r.DayMonth = 3, Count(r, 2); }),
       "2024-01-01",
       "2030-12-31",
       {"2025-03-10", "2026-03-10"}},
      {"an end-by date on the start day keeps that one day",
       Make(Rule::Daily, "2024-01-05", [](Rule& r) { EndBy(r, "2024-01-05"); }),
       "2024-01-01",
       "2024-01-31",
       {"2024-01-05"}},
      {"weekly without days never falls",
       Make(Rule::Weekly, "2024-01-01", [](Rule& r) { r.Days = 0, Count(r, 3); }),
       "2024-01-01",
       "2024-12-31",
       {}},
      {"a five-day window nine years into a daily series",
       Make(Rule::Daily, "2020-01-01", [](Rule&) {}),
       "2029-02-01",
       "2029-02-05",
       {"2029-02-01", "2029-02-02", "2029-02-03", "2029-02-04", "2029-02-05"}},
  };
}

TEST(RecurrenceRuleTest, PatternsGiveTheDaysWorkedOutByHand) {
  for (const PatternCase& test : PatternCases()) {
    SCOPED_TRACE(test.label);
    EXPECT_EQ(Texts(test.rule.DatesBetween(D(test.from), D(test.to))), test.expected);
  }
}

// Numbering occurrences and listing a window are two roads to the same days:
// the n-th day must be the n-th listed.
TEST(RecurrenceRuleTest, TheNthDayIsTheNthListedDay) {
  for (const PatternCase& test : PatternCases()) {
    SCOPED_TRACE(test.label);
    // The limit is lifted on a copy; otherwise a count or an end date would leave only a few days
    // to compare.
    Rule open = test.rule;
    open.LimitType = Rule::NoEndDate;
    // The list has to begin at the start date, because NthDate numbers from the first day of the
    // series.
    const std::vector<QDate> listed = open.DatesBetween(open.DateStart, open.DateStart.addYears(6));
    // Numbering starts at 0. The cap of 40 keeps the daily rules short, which list more than two
    // thousand days in six years. The weekly rule without days lists nothing, so NthDate is not
    // called for it.
    for (size_t n = 0; n < listed.size() && n < 40; ++n) EXPECT_EQ(open.NthDate(qint64(n)), listed[n]) << n;
  }
}

// Equality decides more than this test: SetRecurrenceRule keeps a series' exceptions when the
// pattern is unchanged. A field the rule's kind does not use must therefore not make two rules
// differ.
TEST(RecurrenceRuleTest, RulesCompareByWhatTheirKindReads) {
  const Rule weekly = Make(Rule::Weekly, "2024-01-01", [](Rule& r) { r.Days = 0x01; });
  Rule otherMonthDay = weekly;
  otherMonthDay.Day = 17;  // a monthly field: not part of a weekly series
  EXPECT_EQ(weekly, otherMonthDay);
  Rule otherDays = weekly;
  otherDays.Days = 0x03;
  EXPECT_NE(weekly, otherDays);
  Rule otherTime = weekly;
  // The times belong to the comparison: moving the finish from 600 to 630 minutes, 10:30, makes
  // another rule although the days stay the same.
  otherTime.TimeFinish += 30;
  EXPECT_NE(weekly, otherTime);
  Rule otherKind = weekly;
  // Only the kind changes here; the fields keep their values, and the rules still differ.
  otherKind.Id = Rule::Daily;
  EXPECT_NE(weekly, otherKind);
}

// A daily series at 9:00–10:00, Monday 2024-01-01, five times.
CAppointment DailySeries() {
  CAppointment series;
  // The occurrences report this id as their RecurrenceId.
  series.Id = 7;
  series.Description = "Interview round";
  series.Location = "Room 2";
  // Start and Finish repeat the day and the times that Make puts into the rule, so a change to one
  // side needs the same change on the other.
  series.Start = T("2024-01-01T09:00:00");
  series.Finish = T("2024-01-01T10:00:00");
  series.Recurrence = Make(Rule::Daily, "2024-01-01", [](Rule& r) { Count(r, 5); });
  return series;
}

// Reduces appointments to their start times in the order given, so a comparison also checks the
// order of the occurrences.
std::vector<std::string> Starts(const std::vector<CAppointment>& appointments) {
  std::vector<std::string> texts;
  for (const CAppointment& appointment : appointments)
    texts.push_back(appointment.Start.toString("yyyy-MM-dd HH:mm").toStdString());
  return texts;
}

TEST(RecurrenceRuleTest, OccurrencesCarryTheSeriesDataAtTheRulesTime) {
  const std::vector<CAppointment> found =
      DailySeries().OccurrencesBetween(T("2024-01-02T00:00:00"), T("2024-01-03T00:00:00"));
  // Stops here unless exactly one was found, because the lines below index into the list.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].Start, T("2024-01-02T09:00:00"));
  EXPECT_EQ(found[0].Finish, T("2024-01-02T10:00:00"));
  EXPECT_EQ(found[0].Description, "Interview round");
  EXPECT_EQ(found[0].Location, "Room 2");
  // The clone mark, the series id and the pattern day together tie an occurrence back to its
  // series.
  EXPECT_TRUE(found[0].IsRecurrenceClone());
  EXPECT_EQ(found[0].RecurrenceId, 7);
  EXPECT_EQ(found[0].OccurrenceDate, D("2024-01-02"));
}

TEST(RecurrenceRuleTest, ExceptionsRemoveAndMoveOccurrences) {
  CAppointment series = DailySeries();
  // An occurrence is removed by its pattern day, without a time.
  series.RemovedOccurrences.insert(D("2024-01-03"));
  CAppointment moved = series.OccurrenceOn(D("2024-01-04")).CreateCopy();
  // OccurrenceDate names the pattern day that this appointment replaces. It stays on the 4th while
  // the start moves to the 10th, which is why the first week no longer shows the 4th.
  moved.OccurrenceDate = D("2024-01-04");
  moved.Start = T("2024-01-10T14:00:00");
  moved.Finish = T("2024-01-10T15:00:00");
  moved.Description = "Moved interview";
  series.ChangedOccurrences.push_back(moved);

  struct Case {
    const char* label;
    const char* from;
    const char* to;
    std::vector<std::string> expected;
  } cases[] = {
      // The deleted day still counts towards the five: the series ends on the 5th.
      {"the first week",
       "2024-01-01T00:00:00",
       "2024-01-08T00:00:00",
       {"2024-01-01 09:00", "2024-01-02 09:00", "2024-01-05 09:00"}},
      {"the moved one where it went", "2024-01-10T00:00:00", "2024-01-11T00:00:00", {"2024-01-10 14:00"}},
      {"a window that only touches the end of an occurrence", "2024-01-02T10:00:00", "2024-01-02T11:00:00", {}},
      {"a window inside an occurrence", "2024-01-02T09:15:00", "2024-01-02T09:30:00", {"2024-01-02 09:00"}},
  };
  // An occurrence is found when it overlaps the window, and touching is not enough: 9:00 to 10:00
  // does not meet a window from 10:00 to 11:00. A window from 9:15 to 9:30 finds it, with its own
  // start of 9:00.
  for (const Case& test : cases) {
    SCOPED_TRACE(test.label);
    EXPECT_EQ(Starts(series.OccurrencesBetween(T(test.from), T(test.to))), test.expected);
  }
  // The 10th lies after the last pattern day, January 5, so the changed occurrence must be looked
  // up by its own times and not by the pattern.
  const auto movedOnes = series.OccurrencesBetween(T("2024-01-10T00:00:00"), T("2024-01-11T00:00:00"));
  ASSERT_EQ(movedOnes.size(), 1u);
  EXPECT_EQ(movedOnes[0].Description, "Moved interview");
  EXPECT_EQ(movedOnes[0].OccurrenceDate, D("2024-01-04"));
}

TEST(RecurrenceRuleTest, APatternEditDropsTheExceptionsAndTheSamePatternKeepsThem) {
  CAppointment series = DailySeries();
  series.RemovedOccurrences.insert(D("2024-01-03"));
  // An occurrence stored without any edit still counts as an exception.
  series.ChangedOccurrences.push_back(series.OccurrenceOn(D("2024-01-04")));

  // Setting an equal rule is no pattern edit, so the removed and the changed day survive.
  series.SetRecurrenceRule(*series.Recurrence);
  EXPECT_TRUE(series.HasExceptions()) << "an unchanged pattern keeps its exceptions";

  Rule everyOtherDay = *series.Recurrence;
  everyOtherDay.Span = 2;
  // Exceptions belong to days of the old pattern, so a different one discards them. January 3 was
  // removed before and appears again in the list below.
  series.SetRecurrenceRule(everyOtherDay);
  EXPECT_FALSE(series.HasExceptions());
  EXPECT_EQ(Starts(series.OccurrencesBetween(T("2024-01-01T00:00:00"), T("2024-01-06T00:00:00"))),
            (std::vector<std::string>{"2024-01-01 09:00", "2024-01-03 09:00", "2024-01-05 09:00"}));
}

TEST(RecurrenceRuleTest, AnAllDaySeriesKeepsItsLengthInDays) {
  CAppointment series;
  series.AllDay = true;
  series.Start = T("2024-01-01T00:00:00");
  // The finish is the midnight after the last day, so January 1 to January 3 covers two days.
  series.Finish = T("2024-01-03T00:00:00");  // two days
  // Make also gives this rule 9:00 to 10:00, but an all-day series takes its length from Start and
  // Finish, as the midnights below show.
  series.Recurrence = Make(Rule::Weekly, "2024-01-01", [](Rule& r) { r.Days = 0x01; });
  // The Monday occurrence of the second week reaches into Tuesday's window.
  const auto found = series.OccurrencesBetween(T("2024-01-09T00:00:00"), T("2024-01-10T00:00:00"));
  // The occurrence begins on the 8th, before the window opens, so the search has to reach back by
  // the length of the series.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].Start, T("2024-01-08T00:00:00"));
  EXPECT_EQ(found[0].Finish, T("2024-01-10T00:00:00"));
  EXPECT_TRUE(found[0].AllDay);
}

TEST(RecurrenceRuleTest, ACopyIsAPlainAppointmentWithLocationAndMemo) {
  CAppointment series = DailySeries();
  series.Memo = "Bring the CV";
  // Gives the series an exception, so that the check below shows the copy does not inherit it.
  series.RemovedOccurrences.insert(D("2024-01-03"));
  // The copy takes the start of the occurrence, January 2, and not that of the series.
  const CAppointment copy = series.OccurrenceOn(D("2024-01-02")).CreateCopy();
  EXPECT_FALSE(copy.IsRecurrence());
  EXPECT_FALSE(copy.HasExceptions());
  EXPECT_EQ(copy.Location, "Room 2");
  EXPECT_EQ(copy.Memo, "Bring the CV");
  EXPECT_EQ(copy.Start, T("2024-01-02T09:00:00"));
}

}  // namespace

namespace {

// Central European time, summer time from the last Sunday of March at 2:00.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

TEST(RecurrenceRuleTest, OccurrencesKeepTheirWallClockTimeAcrossASummerTimeChange) {
  // The zone must be set before the series is built, because T reads its texts as local time.
  TimeZoneScope zone(kCentralEurope);
  CAppointment series = DailySeries();
  // With its count of five the series would end on January 5, long before this window.
  series.Recurrence->LimitType = Rule::NoEndDate;
  // 2024-03-31 is the day the clocks go forward.
  const auto found = series.OccurrencesBetween(T("2024-03-30T00:00:00"), T("2024-04-02T00:00:00"));
  ASSERT_EQ(found.size(), 3u);
  for (const CAppointment& occurrence : found) {
    SCOPED_TRACE(occurrence.OccurrenceDate.toString(Qt::ISODate).toStdString());
    EXPECT_EQ(occurrence.Start.time(), QTime(9, 0));
    EXPECT_EQ(occurrence.Start, QDateTime(occurrence.OccurrenceDate, QTime(9, 0)));
    EXPECT_EQ(occurrence.Finish, QDateTime(occurrence.OccurrenceDate, QTime(10, 0)));
  }
  // Winter time is one hour ahead of UTC, summer time two.
  EXPECT_EQ(found[0].Start.toUTC().time(), QTime(8, 0));
  // This is April 1. Adding 24-hour steps to the start on March 30 would give 8:00 UTC, which is
  // 10:00 on the wall clock instead of 9:00.
  EXPECT_EQ(found[2].Start.toUTC().time(), QTime(7, 0));
}

TEST(RecurrenceRuleTest, TheDayClockAgreesWithLocalTimeOnTheDaysTheClocksChange) {
  // Set first, so that the clock and the QDateTime values it is compared with are made in the same
  // zone.
  TimeZoneScope zone(kCentralEurope);
  CLocalDayClock clock;
  // 150 minutes is 2:30, a time that is skipped on March 31 and comes twice on October 27. The
  // clock has to settle both cases as QDateTime does. 26 * 60 runs past midnight, so March 30
  // reaches 2:00 on March 31, inside the skipped hour.
  for (const char* day : {"2024-03-30", "2024-03-31", "2024-10-27", "2024-10-28"})
    for (int minutes : {0, 90, 150, 9 * 60, 23 * 60 + 30, 26 * 60}) {
      SCOPED_TRACE(std::string(day) + " +" + std::to_string(minutes));
      // Whole days are split off first: 1560 minutes become one day and 120 minutes, which is 2:00
      // on the next day.
      const QDateTime local(D(day).addDays(minutes / 1440), QTime(0, 0).addSecs(minutes % 1440 * 60));
      EXPECT_EQ(clock.MSecsAt(D(day), minutes), local.toMSecsSinceEpoch());
      EXPECT_EQ(clock.At(D(day), minutes), local);
      // Equal date-times mean equal moments, so the wall-clock time is checked as well.
      EXPECT_EQ(clock.At(D(day), minutes).time(), local.time());
    }
}

}  // namespace
