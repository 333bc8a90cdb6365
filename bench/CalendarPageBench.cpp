// The calendar page's month view (June 2029) over the ten years of 2,000
// appointments, read from a calendar file through the appointment book as
// the page does. Each run asks the book for the six weeks, lays out and
// draws the whole view into an image. Against the same month with an empty
// calendar.

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>

#include "BenchSize.h"
#include "RatioReporter.h"
#include "TenYearsOfAppointments.h"
#include "manager/calendar/AppointmentBook.h"
#include "manager/calendar/CalendarView.h"
#include "manager/calendar/PlannerFile.h"
#include "manager/calendar/PlannerOptions.h"
#include "ui/PlannerView.h"

namespace {

const QDate kShownMonth(2029, 6, 1);

void DrawMonth(benchmark::State& state, bool empty) {
  QTemporaryDir folder;
  const QString path = folder.filePath("planner_1.dat");
  if (!empty) {
    CAppointmentBook made;
    FillTenYearsOfAppointments(made);
    QString error;
    if (!CPlannerFile(path).Save(made.Appointments(), &error)) state.SkipWithError(error.toStdString().c_str());
  }
  CPlannerOptions options;
  options.Type = 3;
  CCalendarView page(options, path);
  page.resize(1280, 900);
  page.Planner()->SetDate(kShownMonth);
  page.show();
  QApplication::processEvents();
  PlannerView& planner = *page.Planner();
  QImage picture(planner.viewport()->size(), QImage::Format_RGB32);
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    planner.Refresh();
    planner.viewport()->render(&picture);
    state.SetIterationTime(clock.nsecsElapsed() / 1e9);
  }
  qsizetype hidden = 0;
  for (const PlannerLayout::DayBox& box : planner.Layout().boxes()) hidden += box.hiddenItems;
  state.counters["stored"] = double(page.Book().Appointments().size());
  state.counters["drawn"] = double(planner.Layout().placed().size());
  state.counters["hidden"] = double(hidden);
}

void EmptyCalendarMonth(benchmark::State& state) { DrawMonth(state, true); }
void MonthOfTenYearsCalendar(benchmark::State& state) { DrawMonth(state, false); }

}  // namespace

BENCHMARK(EmptyCalendarMonth)->UseManualTime()->Iterations(bench_size::Pick(20, 1))->Unit(benchmark::kMillisecond);
BENCHMARK(MonthOfTenYearsCalendar)->UseManualTime()->Iterations(bench_size::Pick(20, 1))->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter("EmptyCalendarMonth/iterations:20/manual_time");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  return 0;
}
