// The calendar's "occurrences in one month" (June 2029) over 2,000 appointments: 300
// daily series, 100 weekly, 50 monthly ("the last Friday") and 50 yearly,
// all over ten years, and 1,500 single appointments. Against a baseline that
// walks every series occurrence by occurrence from its start, as an engine
// without window arithmetic would.

#include <QDateTime>

#include "RatioReporter.h"
#include "TenYearsOfAppointments.h"
#include "manager/calendar/AppointmentBook.h"

namespace {

const QDate& kLastDay = kTenYearsLastDay;
const QDateTime kMonthFrom(QDate(2029, 6, 1), QTime(0, 0));
const QDateTime kMonthTo(QDate(2029, 7, 1), QTime(0, 0));

const CAppointmentBook& Book() {
  static const CAppointmentBook book = [] {
    CAppointmentBook made;
    FillTenYearsOfAppointments(made);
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
