// A recruiter's first search of a session, as the client makes it: the
// logon (new sessions: the logon clears the pool, and the database processes
// of the sessions before are ended, as when the client starts), then one
// search through the search form's criteria, timed with the read of the
// result list's first rows. Two shapes of search on the generated candidates
// of SearchBench (GeneratedCandidates.h; 1,000,000 at the full size, 500 at
// the small one): the three most common skills with years and last use, the
// most common state and an experience condition; and "contains" on the last
// name. Each is run without the warm-up the client starts after its logon
// ("Cold"), once that warm-up has ended ("Warmed"), and as the second run of
// the same search on the session ("Second"), reported with the 95th
// percentile of the repetitions. The goal: a first search within 150 ms
// for 95% of the sessions.
// Measured at 1,000,000 candidates, Release, on the development machine
// under a load of 9 to 12 (8 shared cores, December 2026), 15 sessions each,
// median / 95th percentile in ms. On a cluster with PostgreSQL's defaults:
// skills cold 203 / 223, warmed 146 / 176, second 116 / 134; name cold 99 /
// 125, warmed 84 / 118, second 35 / 46. With the private instance's settings
// (the extensions' libraries and PL/pgSQL preloaded, 512 MB of shared
// buffers): skills cold 180 / 216, warmed 123 / 157, second 111 / 140; name
// cold 94 / 124, warmed 37 / 52, second 30 / 33. The warm-up took about a
// second per logon, spent while the user looks at the first window. What is
// left of the skills search is the search itself (see SearchBench).
// On a quiet machine (load 1.2, 16 December 2026), with the private
// instance's settings, 15 sessions each: skills cold 176 / 202, warmed 113 /
// 137, second 80 / 113; name cold 84 / 95, warmed 39 / 55, second 29 / 32.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BenchSize.h"
#include "BenchWorld.h"
#include "GeneratedCandidates.h"
#include "RatioReporter.h"
#include "com/CollectionItem.h"
#include "manager/controls/LoginInfo.h"
#include "manager/search/SearchCriteria.h"
#include "manager/search/SearchWarmUp.h"

namespace {

constexpr int kSkillsEach = 15;
const int kRepetitions = bench_size::Pick(15, 2);

std::unique_ptr<BenchWorld> g_world;
SearchCriteria g_skillsSearch;
SearchCriteria g_nameSearch;

// The database processes of the sessions before end; the logon's pool is new.
void NewSessionsAndLogon() {
  g_world->Sql(
      "SELECT count(pg_terminate_backend(pid, 10000)) FROM pg_stat_activity "
      "WHERE datname = current_database() AND pid <> pg_backend_pid() AND backend_type = 'client backend'");
  std::string error;
  if (!gc_user.Init(Bstr("bench"), Bstr("bench"), error)) {
    std::fprintf(stderr, "the logon failed: %s\n", error.c_str());
    std::abort();
  }
}

// The seconds the warm-up took, which the user spends in the first window.
double WarmUpAndWait() {
  const auto start = std::chrono::steady_clock::now();
  CSearchWarmUp::Start();
  while (CSearchWarmUp::Running()) QThread::msleep(5);
  CSearchWarmUp::End();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The search as the form runs it, and the result list's first rows.
void SearchAndFirstRows(const SearchCriteria& criteria) {
  auto found = criteria.Find();
  if (!found) std::abort();
  LONG count = 0;
  ThrowIfFailed((*found)->get_Count(&count));
  if (count > 0) ItemOf<ICandidate>(*found->Get(), 0);
  benchmark::DoNotOptimize(count);
}

enum class Before { kNothing, kWarmUp, kSameSearch };

// The search timed after a new logon and what comes before it: nothing, the
// warm-up, or the same search once (the figure of a search on a session
// that has run it, for comparison).
void FirstSearch(benchmark::State& state, const SearchCriteria& criteria, Before before) {
  double warmUp = 0;
  for (auto _ : state) {
    NewSessionsAndLogon();
    if (before == Before::kWarmUp) warmUp = WarmUpAndWait();
    if (before == Before::kSameSearch) SearchAndFirstRows(criteria);
    const auto start = std::chrono::steady_clock::now();
    SearchAndFirstRows(criteria);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  if (before == Before::kWarmUp) state.counters["warm_up_ms"] = warmUp * 1000;
}

void FirstSkillsSearchCold(benchmark::State& state) { FirstSearch(state, g_skillsSearch, Before::kNothing); }
void FirstSkillsSearchWarmed(benchmark::State& state) { FirstSearch(state, g_skillsSearch, Before::kWarmUp); }
void SecondSkillsSearch(benchmark::State& state) { FirstSearch(state, g_skillsSearch, Before::kSameSearch); }
void FirstNameSearchCold(benchmark::State& state) { FirstSearch(state, g_nameSearch, Before::kNothing); }
void FirstNameSearchWarmed(benchmark::State& state) { FirstSearch(state, g_nameSearch, Before::kWarmUp); }
void SecondNameSearch(benchmark::State& state) { FirstSearch(state, g_nameSearch, Before::kSameSearch); }

double Percentile95(const std::vector<double>& values) {
  std::vector<double> sorted = values;
  std::sort(sorted.begin(), sorted.end());
  return sorted[static_cast<std::size_t>(0.95 * static_cast<double>(sorted.size() - 1) + 0.5)];
}

void Register(const char* name, void (*function)(benchmark::State&)) {
  benchmark::RegisterBenchmark(name, function)
      ->Iterations(1)
      ->Repetitions(kRepetitions)
      ->ComputeStatistics("p95", Percentile95)
      ->Unit(benchmark::kMillisecond)
      ->UseManualTime();
}

void Prepare(int candidates) {
  generated_candidates::Ensure(*g_world, candidates, kSkillsEach);
  for (const std::string& skill :
       g_world->Column("SELECT skill FROM candidate_skill GROUP BY skill ORDER BY count(*) DESC, skill LIMIT 3"))
    g_skillsSearch.skills.push_back({skill, 2, 10});  // 2 years, used within the last ten
  g_skillsSearch.states =
      g_world->Scalar("SELECT r_state FROM candidate GROUP BY r_state ORDER BY count(*) DESC LIMIT 1") + "; ";
  g_skillsSearch.totalExperience = 3;
  g_skillsSearch.totalExperienceCondition = 0;
  g_nameSearch.lastName = "kelma";
  g_nameSearch.lastNameAccuracy = 2;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const int candidates = generated_candidates::Count();
  g_world = std::make_unique<BenchWorld>(std::initializer_list<const char*>{NLENGINEDB_PATH, NLFLOW_PATH},
                                         generated_candidates::DatabaseName(candidates));
  Prepare(candidates);
  Register("FirstSkillsSearchCold", FirstSkillsSearchCold);
  Register("FirstSkillsSearchWarmed", FirstSkillsSearchWarmed);
  Register("SecondSkillsSearch", SecondSkillsSearch);
  Register("FirstNameSearchCold", FirstNameSearchCold);
  Register("FirstNameSearchWarmed", FirstNameSearchWarmed);
  Register("SecondNameSearch", SecondNameSearch);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter("FirstSkillsSearchCold/repeats:" + std::to_string(kRepetitions) + "/manual_time");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  CSearchWarmUp::End();
  g_world.reset();
  return 0;
}
