// The record list with 100,000 candidate rows: filling it, and sorting it by
// the numeric "Experience" column, on a shown list (offscreen). Against a
// baseline of building the same rows' texts in a plain vector.

#include <stdlib.h>

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "BenchSize.h"
#include "RatioReporter.h"
#include "manager/controls/RecordListCtrl.h"

namespace {

const int kRows = bench_size::Pick(100000, 1000);
// The row's text and date fill columns 0 and 1 and its seven texts follow, so the fourth text, the
// years, lands in column 5.
constexpr int kExperienceColumn = 5;

std::vector<RowTextDateText7> MakeRows() {
  // The fixed seed gives the same rows in each run.
  std::mt19937 random(19);
  std::uniform_int_distribution<int> months(0, 40 * 12);
  std::uniform_int_distribution<int> days(0, 5000);
  std::vector<RowTextDateText7> rows;
  rows.reserve(kRows);
  for (int i = 0; i < kRows; ++i) {
    const int experience = months(random);
    char years[16];
    // Whole years, then the months left over in two digits: 77 months become "6.05". The padding
    // keeps numeric order equal to the order by months, as 6.05 is below 6.10 where 6.5 would not
    // be.
    std::snprintf(years, sizeof years, "%d.%02d", experience / 12, experience % 12);
    rows.push_back(RowTextDateText7{false,
                                    "Candidate " + std::to_string(i),
                                    36526.0 + days(random),
                                    {"Boston, MA", "Master", "Software Engineer", years, "New", "Ann Lee", "Bob Ray"},
                                    static_cast<DWORD>(i)});
  }
  return rows;
}

// Built at the first call and shared afterwards; main makes that call before the benchmarks run,
// so no timing includes it.
const std::vector<RowTextDateText7>& Rows() {
  static const std::vector<RowTextDateText7> rows = MakeRows();
  return rows;
}

// The result page's list: nine columns, coloured rows, shown.
std::unique_ptr<CRecordListCtrl> MakeList() {
  auto list = std::make_unique<CRecordListCtrl>();
  const char* captions[] = {"Name(From)", "Date",   "Location",  "Education", "Job Title",
                            "Experience", "Status", "Recruiter", "Manager"};
  for (int column = 0; column < 9; ++column) list->InsertColumn(column, captions[column], Qt::AlignLeft, 90);
  list->m_bColorRows = true;
  list->resize(900, 600);
  list->show();
  // Handles the events of showing the empty list here, before the callers start their clocks.
  QApplication::processEvents();
  return list;
}

void Fill(CRecordListCtrl& list) {
  for (const RowTextDateText7& row : Rows()) list.AddRow(row);
}

// Makes the same nine strings per row that the list shows, without a widget. The time is taken
// before the vector goes out of scope, so freeing the strings is not counted.
void BuildTextsOnly(benchmark::State& state) {
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    std::vector<std::vector<QString>> texts;
    texts.reserve(kRows);
    for (const RowTextDateText7& row : Rows()) {
      std::vector<QString> cells{QString::fromStdString(row.text),
                                 QString::fromStdString(CRecordListCtrl::FormatDate(row.date))};
      for (const std::string& text : row.texts) cells.push_back(QString::fromStdString(text));
      texts.push_back(std::move(cells));
    }
    benchmark::DoNotOptimize(texts.data());
    state.SetIterationTime(clock.nsecsElapsed() / 1e9);
  }
}

void FillList(benchmark::State& state) {
  for (auto _ : state) {
    // A new list for each run, so that filling starts from empty; building and showing it is not
    // timed.
    auto list = MakeList();
    QElapsedTimer clock;
    clock.start();
    Fill(*list);
    list->SelectRow(0);
    // Inside the clock, so that work the list leaves to the event loop counts as part of filling.
    QApplication::processEvents();
    state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    if (list->GetItemCount() != kRows) state.SkipWithError("rows missing");
  }
}

void SortByExperience(benchmark::State& state) {
  for (auto _ : state) {
    auto list = MakeList();
    Fill(*list);
    list->SelectRow(0);
    // Finishes what filling left pending, so that it is not charged to the sort.
    QApplication::processEvents();
    QElapsedTimer clock;
    clock.start();
    list->Sort(kExperienceColumn, true);
    QApplication::processEvents();
    state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    // Expects the smallest value on top, which needs at least one row drawn with 0 months. A
    // change of seed or row count can take that row away.
    if (list->GetItemText(0, kExperienceColumn) != "0.00") state.SkipWithError("not sorted by value");
  }
}

}  // namespace

BENCHMARK(BuildTextsOnly)->UseManualTime()->Iterations(bench_size::Pick(5, 1))->Unit(benchmark::kMillisecond);
BENCHMARK(FillList)->UseManualTime()->Iterations(bench_size::Pick(5, 1))->Unit(benchmark::kMillisecond);
BENCHMARK(SortByExperience)->UseManualTime()->Iterations(bench_size::Pick(5, 1))->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // Has to precede QApplication, which picks its platform when constructed; a value from the
  // caller wins.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  Rows();
  benchmark::Initialize(&argc, argv);
  // Matched without its iterations part, so the baseline is also found when the small run does one
  // iteration.
  RatioReporter reporter("BuildTextsOnly/iterations:5/manual_time");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  return 0;
}
