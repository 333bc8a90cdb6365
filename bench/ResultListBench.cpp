// The result form with 10,000 found candidates (each with five skills and a
// stored file), offscreen: the collection handed to the result list until
// the first candidate is shown on every page, and each step to the next
// candidate (its skills and file read from the database); and a search
// finding the 10,000, from its start to the first candidate shown. Against a
// baseline of reading the rows' fields from the collection without windows.
// Goals: the first row within 200 ms, each step within 50 ms.
// Measured on the development machine (8 shared cores, Release, busy,
// December 2026): first row 30 ms, a step 4.7 ms; the hand-off of 10,000 ids
// 7.2 s (one query per id). Since the search hands over its collection,
// whose rows are read a page at a time as the list shows them: the search
// finding 10,000 to the first candidate shown 100 ms (first row 39 ms, a
// step 6.8 ms, same run). Before and after the search gave its ids without
// building the found rows and the result was sorted in the database (under
// a load of 43 to 68, then 29 to 35, from other builds; means of five):
// first row 52 / 62 ms, a step 13.7 / 15.2 ms, the search finding 10,000 to
// the first candidate shown 234 / 232 ms.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BenchSize.h"
#include "BenchWorld.h"
#include "RatioReporter.h"
#include "flow/NLFlow.h"
#include "manager/controls/RecordListCtrl.h"
#include "manager/results/FormResult.h"
#include "manager/results/PageResultScreen.h"
#include "manager/search/SearchCriteria.h"

namespace {

const int kCandidates = bench_size::Pick(10000, 50);
const int kSteps = bench_size::Pick(200, 3);
constexpr LONG kRecruiter = 1;

std::unique_ptr<BenchWorld> g_world;

void Prepare() {
  g_world->Sql(
      "INSERT INTO candidate (id, first_name, last_name, location, r_state, education_level, job_title, "
      "total_experience, recruter, receive_date) "
      "SELECT i, 'First' || i, 'Last' || i, 'Springfield', 'IL', 'BS', 'Engineer', i % 30 + 0.5, 1, "
      "localtimestamp - i * interval '1 hour' FROM generate_series(1, " +
      std::to_string(kCandidates) + ") i");
  g_world->Sql(
      "INSERT INTO candidate_skill (candidate_id, skill, years, last_year) "
      "SELECT i, 'Skill' || (i % 97 + s), s, 2020 + s FROM generate_series(1, " +
      std::to_string(kCandidates) + ") i, generate_series(1, 5) s");
  g_world->Sql(
      "INSERT INTO candidate_file (candidate_id, file_name, file_body) "
      "SELECT i, 'cv' || i || '.doc', convert_to(repeat('resume text ', 2000), 'UTF8') FROM generate_series(1, " +
      std::to_string(kCandidates) + ") i");
  g_world->Sql("ANALYZE");
}

ComPtr<ICandidates> LoadCandidates() {
  ComPtr<ICandidates> candidates;
  if (FAILED(CreateInstance(CLSID_CandidatesObj, &candidates)) || FAILED(candidates->InitWork(kRecruiter)))
    std::abort();
  LONG count = 0;
  candidates->get_Count(&count);
  if (count != kCandidates) std::abort();
  // The result list maps each row to its candidate by position.
  for (LONG i = 0; i < count; ++i) {
    Variant item;
    candidates->Item(Variant(i), &item);
    QueryTo<ICandidate>(item.pdispVal())->put_Item(i);
  }
  return candidates;
}

ComPtr<ICandidates>& Candidates() {
  static ComPtr<ICandidates> candidates = LoadCandidates();
  return candidates;
}

void ReadRowFieldsOnly(benchmark::State& state) {
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    std::vector<std::string> names;
    names.reserve(kCandidates);
    for (LONG i = 0; i < kCandidates; ++i) {
      Variant item;
      Candidates()->Item(Variant(i), &item);
      ComPtr<ICandidate> candidate = QueryTo<ICandidate>(item.pdispVal());
      Bstr first, last, location, state_, education, title, status, recruiter, manager;
      DATE received = 0;
      double experience = 0;
      candidate->get_FirstName(&first);
      candidate->get_LastName(&last);
      candidate->get_Location(&location);
      candidate->get_RState(&state_);
      candidate->get_EducationLevel(&education);
      candidate->get_JobTitle(&title);
      candidate->get_StatusName(&status);
      candidate->get_RecruterName(&recruiter);
      candidate->get_ManagerName(&manager);
      candidate->get_ReceiveDate(&received);
      candidate->get_TotalExperience(&experience);
      names.push_back(first.str() + " " + last.str());
    }
    benchmark::DoNotOptimize(names.data());
    state.SetIterationTime(clock.nsecsElapsed() / 1e9);
  }
}

std::unique_ptr<CFormResult> ShownForm() {
  auto form = std::make_unique<CFormResult>();
  form->resize(1000, 700);
  form->show();
  QApplication::processEvents();
  return form;
}

void FirstRowShown(benchmark::State& state) {
  for (auto _ : state) {
    auto form = ShownForm();
    QElapsedTimer clock;
    clock.start();
    form->ResultPage().FillList(Candidates());
    QApplication::processEvents();
    state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    if (form->ResultPage().RowCount() != kCandidates || form->ResumeFilePath().empty())
      state.SkipWithError("first candidate not shown");
  }
}

// One iteration is one step; the form moves on through the list.
void StepToNext(benchmark::State& state) {
  auto form = ShownForm();
  form->ResultPage().FillList(Candidates());
  QApplication::processEvents();
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    form->ResultPage().MoveTo(2);
    QApplication::processEvents();
    state.SetIterationTime(clock.nsecsElapsed() / 1e9);
  }
  if (form->ResultPage().SelectionMark() != kSteps) state.SkipWithError("steps missing");
}

// A search's hand-off: the criteria search run as its worker runs it (the
// first name begins with "First": every candidate), then its collection
// given to the result form until the first candidate is shown.
void ShowSearchResults(benchmark::State& state) {
  SearchCriteria criteria;
  criteria.firstName = "First";
  for (auto _ : state) {
    auto form = ShownForm();
    QElapsedTimer clock;
    clock.start();
    std::optional<ComPtr<ICandidates>> found = criteria.Find();
    if (!found) std::abort();
    form->ShowSearchResults(*found, nullptr);
    QApplication::processEvents();
    state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    if (form->ResultPage().RowCount() != kCandidates || form->ResumeFilePath().empty())
      state.SkipWithError("rows missing");
  }
}

}  // namespace

BENCHMARK(ReadRowFieldsOnly)->UseManualTime()->Iterations(bench_size::Pick(5, 1))->Unit(benchmark::kMillisecond);
BENCHMARK(FirstRowShown)->UseManualTime()->Iterations(bench_size::Pick(5, 1))->Unit(benchmark::kMillisecond);
BENCHMARK(StepToNext)->UseManualTime()->Iterations(kSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(ShowSearchResults)->UseManualTime()->Iterations(bench_size::Pick(5, 1))->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  g_world = std::make_unique<BenchWorld>(std::initializer_list<const char*>{NLENGINEDB_PATH, NLFLOW_PATH});
  Prepare();
  Candidates();
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter("ReadRowFieldsOnly/iterations:5/manual_time");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  Candidates() = nullptr;
  g_world.reset();
  return 0;
}
