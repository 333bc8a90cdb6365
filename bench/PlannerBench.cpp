// The planner's month view over six weeks holding 2,000 items: forty daily
// series running over ten years, expanded for the days asked, and 320 single
// items, some of several days. Each run asks the source, lays out and draws
// the whole view into an image. Against a baseline of the same month empty.

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <algorithm>
#include <random>

#include "BenchSize.h"
#include "RatioReporter.h"
#include "ui/PlannerItemSource.h"
#include "ui/PlannerView.h"

namespace {

const QDate kShownMonth(2026, 3, 1);  // Monday 23 February to Sunday 5 April
constexpr int kSeries = 40;
constexpr int kSingles = 320;

// A daily series from `first` to `last` at the same time each day.
struct DailySeries {
  // Ids run from 1 to 40. ItemsBetween multiplies them by 1,000,000, so they must stay unique.
  qint64 id;
  QDate first;
  QDate last;
  QTime start;
  int minutes;
  QString subject;
};

// The random engine has a fixed seed, so each source built with the same standard library holds
// the same items. Single items are stored ready-made, while series are kept as rules and expanded
// at each call.
class BenchSource : public PlannerItemSource {
 public:
  explicit BenchSource(bool empty) {
    if (empty) return;
    std::mt19937 random(27);
    std::uniform_int_distribution<int> hour(7, 19);
    std::uniform_int_distribution<int> length(1, 8);
    // Starts fall between 7:00 and 19:45 and lengths between 15 and 120 minutes, so the latest
    // possible end is 21:45. No occurrence crosses midnight, which ItemsBetween relies on.
    for (int i = 0; i < kSeries; ++i)
      series_.push_back({i + 1, QDate(2021, 1, 4), QDate(2030, 12, 31), QTime(hour(random), 15 * (i % 4)),
                         15 * length(random), QString("Daily stand-up %1").arg(i + 1)});
    // Offsets 0 to 41 cover the 42 shown days, from 23 February to 5 April.
    std::uniform_int_distribution<int> day(0, 41);
    const QDate firstShown(2026, 2, 23);
    for (int i = 0; i < kSingles; ++i) {
      PlannerItem item;
      // Ids from 100000 to 100319 stay below the smallest occurrence id, 1,000,000.
      item.id = 100000 + i;
      item.subject = QString("Interview %1").arg(i + 1);
      item.location = "Room 4";
      const QDate date = firstShown.addDays(day(random));
      if (i % 16 == 0) {
        item.allDay = true;
        item.start = QDateTime(date, QTime(0, 0));
        // The end is the midnight after the last day: i = 0 gives one day, i = 16 two (16 % 3 = 1)
        // and i = 32 three.
        item.end = QDateTime(date.addDays(1 + i % 3), QTime(0, 0));
      } else {
        item.start = QDateTime(date, QTime(hour(random), 0));
        item.end = item.start.addSecs(60 * 15 * length(random));
      }
      item.background = QColor(132, 156, 231);
      item.busyColor = QColor(0, 0, 255);
      singles_.append(item);
    }
  }

  QList<PlannerItem> ItemsBetween(const QDateTime& from, const QDateTime& to) const override {
    QList<PlannerItem> items;
    for (const DailySeries& series : series_) {
      // Clamping to the window keeps the cost tied to the days asked, not to the ten years.
      // Starting at the window's first date is enough because no occurrence runs over from the day
      // before.
      const QDate first = std::max(series.first, from.date());
      const QDate last = std::min(series.last, to.date());
      for (QDate date = first; date <= last; date = date.addDays(1)) {
        PlannerItem item;
        // The day number within the series makes each occurrence's id its own: series 1 on 23
        // February 2026 is day 1876, so 1001876.
        item.id = series.id * 1000000 + series.first.daysTo(date);
        item.start = QDateTime(date, series.start);
        item.end = item.start.addSecs(60 * series.minutes);
        // The window is half-open. When it ends at midnight, the loop still visits that last date,
        // and this test drops its items.
        if (item.end <= from || item.start >= to) continue;
        item.subject = series.subject;
        item.recurrence = PlannerItem::Recurrence::Occurrence;
        item.busyColor = QColor(0, 0, 255);
        items.append(item);
      }
    }
    for (const PlannerItem& item : singles_)
      if (item.end > from && item.start < to) items.append(item);
    return items;
  }

 private:
  std::vector<DailySeries> series_;
  QList<PlannerItem> singles_;
};

void DrawMonth(benchmark::State& state, bool empty) {
  // Declared before the view, which is given its address, so that it is destroyed after the view.
  BenchSource source(empty);
  PlannerView view;
  view.resize(1280, 900);
  view.SetViewType(PlannerViewType::Month);
  view.SetDate(kShownMonth);
  view.SetItemSource(&source);
  view.show();
  // Handles the pending show events before the clock runs and before the picture takes its size
  // from the viewport.
  QApplication::processEvents();
  QImage picture(view.viewport()->size(), QImage::Format_RGB32);
  qsizetype items = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    view.Refresh();
    view.viewport()->render(&picture);
    state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    // Starts again in each run, so the counter reports one view's hidden items and not a sum over
    // the runs. The counting comes after the time is taken.
    items = 0;
    for (const PlannerLayout::DayBox& box : view.Layout().boxes()) items += box.hiddenItems;
  }
  state.counters["hidden"] = double(items);
  state.counters["drawn"] = double(view.Layout().placed().size());
}

void EmptyMonth(benchmark::State& state) { DrawMonth(state, true); }
void MonthOf2000Items(benchmark::State& state) { DrawMonth(state, false); }

// Times the expansion of the series alone, without layout or drawing.
void ItemsAsked(benchmark::State& state) {
  const BenchSource source(false);
  const QList<QDate> days = {QDate(2026, 2, 23), QDate(2026, 4, 5)};
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    const QList<PlannerItem> items =
        source.ItemsBetween(QDateTime(days[0], QTime(0, 0)), QDateTime(days[1].addDays(1), QTime(0, 0)));
    state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    // 40 series on 42 days give 1,680 occurrences, and the 320 single items make 2,000.
    if (items.size() != kSeries * 42 + kSingles) state.SkipWithError("the six weeks should hold 2,000 items");
  }
}

}  // namespace

BENCHMARK(EmptyMonth)->UseManualTime()->Iterations(bench_size::Pick(20, 1))->Unit(benchmark::kMillisecond);
BENCHMARK(ItemsAsked)->UseManualTime()->Iterations(bench_size::Pick(20, 1))->Unit(benchmark::kMillisecond);
BENCHMARK(MonthOf2000Items)->UseManualTime()->Iterations(bench_size::Pick(20, 1))->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // The platform is chosen when QApplication is constructed, so this must come first. A value
  // already set is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  // The reporter drops the iterations part, so the name also matches the small run; the
  // manual_time part has to stay.
  RatioReporter reporter("EmptyMonth/iterations:20/manual_time");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  return 0;
}
