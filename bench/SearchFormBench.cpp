// The search form's criteria search from pressing Search to the first rows
// shown: the search as its worker runs it (SearchCriteria::Find: data objects
// made on the calling thread), its collection handed to the result form and
// the first candidate shown on the form's pages, offscreen; on the
// generated candidates of GeneratedCandidates.h: the three most common skills
// required with years and last-use limits, the most common state and an
// experience condition (search_bench's query); the five most common skills
// required, without limits; the rarest skill alone; and a last name
// "contains" search on two letters that about a quarter of the candidates
// match. Each is repeated and reported with its 95th percentile; the
// "contains" search also reports the client's memory (resident set) before,
// while its rows are shown, after, and its peak. And a header click on the
// "contains" search's result, until the first rows are shown again sorted.
// Measured on the development machine (8 shared cores, Release, December
// 2026, under a load of 7 to 17 from other builds; median / 95th percentile):
// - when the search's worker read every found candidate before any was
//   shown: skills, state and experience (10 found) 273 / 485 ms; "an"
//   contained in the last name (271,258 found) 5.8 s / 8.8 s, the client's
//   resident set 594 MB after it;
// - the search alone, before and after the skill search merged the holders of
//   the rarest skills in candidate order and looked up the few candidates
//   left: skills, state and experience 41 / 59 ms before, 42 / 51 ms after;
//   five common skills (8 found) 331 / 478 ms before, 36 / 54 ms after; the
//   rarest skill (2,816 found) 71 / 110 ms before, 90 / 105 ms after, nearly
//   all of it reading the 2,816 whole rows;
// - since the search keeps only the ids it found and the result list reads
//   rows a page at a time as it shows them: skills, state and experience
//   84 / 114 ms to the first rows shown; the "contains" search 2.7 s / 3.5 s,
//   of which the client spends about 0.12 s of processor time (the rest is the
//   search procedure joining every found candidate's row before the ids are
//   taken from it); the client's resident set while the 271,258 rows are
//   listed 57 MB (peak 60 MB, 45 MB before).
// - before and after the search gave its ids without building the found
//   candidates' rows, a name search read an index in the search's order and
//   a header click sorted the result in the database (a load of 43 to 68 from
//   other builds before, 29 to 35 after; median / 95th percentile): skills,
//   state and experience 94 / 158 ms before, 53 / 139 ms after; five common
//   skills 84 / 117 ms, 74 / 110 ms; the rarest skill 84 / 141 ms, 65 / 117
//   ms; the "contains" search 6.5 s / 8.3 s, 0.85 s / 1.34 s (resident set
//   while listed 58 MB both); sorting its 271,258 rows by the name 13.5 s /
//   23.9 s (every row read in the client), 4.1 s / 7.0 s.
// - the same code on a quieter machine (a load of 4 to 5): skills, state and
//   experience 54 / 65 ms; five common skills 45 / 66 ms; the rarest skill
//   28 / 35 ms; the "contains" search 402 / 538 ms, the client's resident set
//   58 MB while listed (peak 61 MB); sorting its rows by the name 2.2 s / 3.3 s.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BenchSize.h"
#include "BenchWorld.h"
#include "GeneratedCandidates.h"
#include "manager/controls/RecordListCtrl.h"
#include "manager/results/FormResult.h"
#include "manager/results/PageResultScreen.h"
#include "manager/search/SearchCriteria.h"

namespace {

constexpr int kSkillsEach = 15;
const int kRepetitions = bench_size::Pick(30, 2);

std::unique_ptr<BenchWorld> g_world;
SearchCriteria g_skillsStateExperience;
SearchCriteria g_fiveCommonSkills;
SearchCriteria g_rareSkill;
SearchCriteria g_lastNameContains;

// A line of /proc/self/status ("VmRSS", "VmHWM") in megabytes.
double StatusMegabytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field + ":", 0) == 0) return std::atof(line.c_str() + field.size() + 1) / 1024.0;
  return 0;
}

std::unique_ptr<CFormResult> ShownForm() {
  auto form = std::make_unique<CFormResult>();
  form->resize(1000, 700);
  form->show();
  QApplication::processEvents();
  return form;
}

// From pressing Search to the first rows shown: the search as its worker
// runs it, its collection handed to the result form and the first candidate
// shown. Gives the rows listed and the time taken; the form stays open
// until `shown` has looked at it.
template <class Shown>
std::size_t SearchAndShow(const SearchCriteria& criteria, benchmark::State& state, Shown shown) {
  auto form = ShownForm();
  QElapsedTimer clock;
  clock.start();
  std::optional<ComPtr<ICandidates>> found = criteria.Find();
  if (!found) std::abort();
  form->ShowSearchResults(*found, nullptr);
  QApplication::processEvents();
  state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
  shown();
  return static_cast<std::size_t>(form->ResultPage().RowCount());
}

void RunRepeatedly(benchmark::State& state, const SearchCriteria& criteria) {
  std::size_t found = 0;
  for (auto _ : state) found = SearchAndShow(criteria, state, [] {});
  state.counters["found"] = static_cast<double>(found);
}

void SkillsStateExperience(benchmark::State& state) { RunRepeatedly(state, g_skillsStateExperience); }
void FiveCommonSkills(benchmark::State& state) { RunRepeatedly(state, g_fiveCommonSkills); }
void RareSkill(benchmark::State& state) { RunRepeatedly(state, g_rareSkill); }

void LastNameContains(benchmark::State& state) {
  std::size_t found = 0;
  const double before = StatusMegabytes("VmRSS");
  double whileShown = 0;
  for (auto _ : state) found = SearchAndShow(g_lastNameContains, state, [&] { whileShown = StatusMegabytes("VmRSS"); });
  state.counters["found"] = static_cast<double>(found);
  state.counters["rss_before_MB"] = before;
  state.counters["rss_shown_MB"] = whileShown;
  state.counters["rss_after_MB"] = StatusMegabytes("VmRSS");
  state.counters["rss_peak_MB"] = StatusMegabytes("VmHWM");
}

double Percentile95(const std::vector<double>& values) {
  std::vector<double> sorted = values;
  std::sort(sorted.begin(), sorted.end());
  return sorted[static_cast<std::size_t>(0.95 * static_cast<double>(sorted.size() - 1) + 0.5)];
}

void Repeated(benchmark::internal::Benchmark* benchmark) {
  benchmark->Iterations(1)
      ->Repetitions(kRepetitions)
      ->ComputeStatistics("p95", Percentile95)
      ->Unit(benchmark::kMillisecond)
      ->UseManualTime();
}

// A header click on the "contains" search's result: from the click (the
// list sorted by the name, descending) to the first rows shown again.
void SortLastNameContainsByName(benchmark::State& state) {
  std::size_t found = 0;
  std::string first;
  for (auto _ : state) {
    auto form = ShownForm();
    std::optional<ComPtr<ICandidates>> result = g_lastNameContains.Find();
    if (!result) std::abort();
    form->ShowSearchResults(*result, nullptr);
    QApplication::processEvents();
    CRecordListCtrl& list = form->ResultPage().ResultList();
    QElapsedTimer clock;
    clock.start();
    list.Sort(0, false);
    QApplication::processEvents();
    state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    found = static_cast<std::size_t>(list.GetItemCount());
    first = list.GetItemText(0, 0);
  }
  state.counters["found"] = static_cast<double>(found);
  if (first.empty()) state.SkipWithError("no first row after sorting");
}

BENCHMARK(SkillsStateExperience)->Apply(Repeated);
BENCHMARK(FiveCommonSkills)->Apply(Repeated);
BENCHMARK(RareSkill)->Apply(Repeated);
BENCHMARK(LastNameContains)->Apply(Repeated);
BENCHMARK(SortLastNameContainsByName)
    ->Iterations(1)
    ->Repetitions(bench_size::Pick(3, 1))
    ->ComputeStatistics("p95", Percentile95)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

void Prepare(int candidates) {
  generated_candidates::Ensure(*g_world, candidates, kSkillsEach);
  const std::vector<std::string> byCount =
      g_world->Column("SELECT skill FROM candidate_skill GROUP BY skill ORDER BY count(*) DESC, skill");
  if (byCount.size() < 5) std::abort();
  SearchCriteria& skills = g_skillsStateExperience;
  for (std::size_t i = 0; i < 3; ++i) skills.skills.push_back({byCount[i], 2, 10});  // two years, used within ten
  for (std::size_t i = 0; i < 5; ++i) g_fiveCommonSkills.skills.push_back({byCount[i]});
  g_rareSkill.skills.push_back({byCount.back()});
  // As the locations page writes the states: each one with a blank before it and "; " after it.
  const std::string state =
      g_world->Scalar("SELECT r_state FROM candidate GROUP BY r_state ORDER BY count(*) DESC LIMIT 1");
  skills.states.append(" ").append(state).append("; ");
  skills.totalExperience = 3;
  skills.totalExperienceCondition = 0;  // "More or Equal"
  g_lastNameContains.lastName = "an";
  g_lastNameContains.lastNameAccuracy = 2;  // "Contains"
}

// The client's pooled sessions stay open between searches; the first
// search on a new session also loads the server's caches.
void WarmUp() {
  for (int i = 0; i < 3; ++i)
    for (const SearchCriteria* criteria : {&g_skillsStateExperience, &g_fiveCommonSkills, &g_rareSkill})
      (void)criteria->Find();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const int candidates = generated_candidates::Count();
  g_world = std::make_unique<BenchWorld>(std::initializer_list<const char*>{NLENGINEDB_PATH, NLFLOW_PATH},
                                         generated_candidates::DatabaseName(candidates));
  Prepare(candidates);
  WarmUp();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  g_world.reset();
  return 0;
}
