// The calendar's "occurrences in one month" (June 2029) over 2,000 appointments: 300
// daily series, 100 weekly, 50 monthly ("the last Friday") and 50 yearly,
// all over ten years, and 1,500 single appointments. Against a baseline that
// walks every series occurrence by occurrence from its start, as an engine
// without window arithmetic would.

#include <QDateTime>
#include <random>

#include "RatioReporter.h"
#include "manager/calendar/AppointmentBook.h"

namespace {

const QDate kFirstDay(2020, 1, 1);
const QDate kLastDay(2029, 12, 31);
const QDateTime kMonthFrom(QDate(2029, 6, 1), QTime(0, 0));
const QDateTime kMonthTo(QDate(2029, 7, 1), QTime(0, 0));

CRecurrenceRule TenYears(CRecurrenceRule::Kind kind, int minutes) {
  CRecurrenceRule rule(kind);
  rule.DateStart = kFirstDay;
  rule.TimeStart = minutes;
  rule.TimeFinish = minutes + 30;
  rule.LimitType = CRecurrenceRule::EndByDate;
  rule.LimitDate = kLastDay;
  return rule;
}

CAppointment Series(const CRecurrenceRule& rule, int n) {
  CAppointment series;
  series.Description = QString("Series %1").arg(n);
  series.Start = QDateTime(rule.DateStart, QTime(0, 0).addSecs(rule.TimeStart * 60));
  series.Finish = series.Start.addSecs(30 * 60);
  series.Recurrence = rule;
  return series;
}

const CAppointmentBook& Book() {
  static const CAppointmentBook book = [] {
    CAppointmentBook made;
    std::mt19937 random(27);
    std::uniform_int_distribution<int> minutes(7 * 60, 19 * 60);
    std::uniform_int_distribution<int> days(0, int(kFirstDay.daysTo(kLastDay)));
    int n = 0;
    for (int i = 0; i < 300; ++i) made.Add(Series(TenYears(CRecurrenceRule::Daily, minutes(random)), ++n));
    for (int i = 0; i < 100; ++i) {
      CRecurrenceRule weekly = TenYears(CRecurrenceRule::Weekly, minutes(random));
      weekly.Days = 0x01 | 0x04 | 0x10;
      made.Add(Series(weekly, ++n));
    }
    for (int i = 0; i < 50; ++i) {
      CRecurrenceRule monthly = TenYears(CRecurrenceRule::Monthly, minutes(random));
      monthly.Type = 1;
      monthly.DayTypeDay = CRecurrenceRule::Last;
      monthly.DayTypeWeekDay = CRecurrenceRule::Monday + 4;
      made.Add(Series(monthly, ++n));
    }
    for (int i = 0; i < 50; ++i) {
      CRecurrenceRule yearly = TenYears(CRecurrenceRule::Yearly, minutes(random));
      yearly.DayMonth = 6;
      yearly.Day = 1 + i % 28;
      made.Add(Series(yearly, ++n));
    }
    for (int i = 0; i < 1500; ++i) {
      CAppointment single;
      single.Description = QString("Interview %1").arg(i);
      single.Start = QDateTime(kFirstDay.addDays(days(random)), QTime(0, 0).addSecs(minutes(random) * 60));
      single.Finish = single.Start.addSecs(45 * 60);
      made.Add(single);
    }
    return made;
  }();
  return book;
}

// Every occurrence in the month, reached by numbering each series' days
// from its first one.
size_t WalkFromStart() {
  size_t found = 0;
  for (const CAppointment& appointment : Book().Appointments()) {
    if (!appointment.Recurrence) {
      found += appointment.Meets(kMonthFrom, kMonthTo);
      continue;
    }
    for (qint64 n = 0;; ++n) {
      const QDate day = appointment.Recurrence->NthDate(n);
      if (!day.isValid() || day >= kMonthTo.date() || day > kLastDay) break;
      found += day >= kMonthFrom.date();
    }
  }
  return found;
}

void WalkEverySeriesFromItsStart(benchmark::State& state) {
  size_t found = 0;
  for (auto _ : state) benchmark::DoNotOptimize(found = WalkFromStart());
  state.counters["occurrences"] = double(found);
}

// The same month size at the start of the series: the listing costs what
// the month holds, not how far the series has run.
void OccurrencesInTheFirstYearsMonth(benchmark::State& state) {
  const QDateTime from(QDate(2020, 6, 1), QTime(0, 0));
  const QDateTime to(QDate(2020, 7, 1), QTime(0, 0));
  size_t found = 0;
  for (auto _ : state) {
    const std::vector<COccurrence> month = Book().OccurrencesBetween(from, to);
    found = month.size();
    benchmark::DoNotOptimize(month.data());
  }
  state.counters["occurrences"] = double(found);
}

void OccurrencesInOneMonth(benchmark::State& state) {
  size_t found = 0;
  for (auto _ : state) {
    const std::vector<COccurrence> month = Book().OccurrencesBetween(kMonthFrom, kMonthTo);
    found = month.size();
    benchmark::DoNotOptimize(month.data());
  }
  state.counters["occurrences"] = double(found);
  if (found != WalkFromStart()) state.SkipWithError("the two roads found different occurrences");
}

}  // namespace

BENCHMARK(WalkEverySeriesFromItsStart)->Unit(benchmark::kMillisecond);
BENCHMARK(OccurrencesInOneMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(OccurrencesInTheFirstYearsMonth)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  Book();
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter("WalkEverySeriesFromItsStart");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  return 0;
}
