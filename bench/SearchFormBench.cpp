// The search form's criteria search as its worker runs it (SearchCriteria::Run:
// data objects made on the calling thread, every found id read), on the
// generated candidates of GeneratedCandidates.h: the three most common skills
// required with years and last-use limits, the most common state and an
// experience condition (search_bench's query); the five most common skills
// required, without limits; the rarest skill alone; and a last name
// "contains" search on two letters that about a quarter of the candidates
// match. Each is repeated and reported with its 95th percentile; the
// "contains" search also reports the client's memory (resident set) before
// and after it, and its peak.
// Measured on the development machine (8 shared cores, Release, December
// 2026), before and after the skill search merged the holders of the rarest
// skills in candidate order and looked up the few candidates left, run
// back to back under a load of 7 to 10 from other builds (median / 95th
// percentile): skills, state and experience (10 found) 41 / 59 ms before,
// 42 / 51 ms after; five common skills (8 found) 331 / 478 ms before,
// 36 / 54 ms after; the rarest skill (2,816 found) 71 / 110 ms before,
// 90 / 105 ms after, nearly all of it reading the 2,816 whole rows (about
// 25 ms to make them in the database, 20 ms in the client). Earlier, under
// a load of 9 to 17: "an" contained in the last name (271,258 found) median
// 5.8 s, 95th percentile 8.8 s, the client's resident set 594 MB after it:
// every row of the result is read before any is shown.
// search_bench's skills search runs the same statement for as long (the
// database's own log shows the same time for the states written " AK; " and
// "AK"); the gap once seen between the two came from the load of the run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BenchWorld.h"
#include "GeneratedCandidates.h"
#include "manager/search/SearchCriteria.h"

namespace {

constexpr int kSkillsEach = 15;
constexpr int kRepetitions = 30;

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

std::size_t RunOnce(const SearchCriteria& criteria) {
  std::optional<std::vector<LONG>> ids = criteria.Run();
  if (!ids) std::abort();
  return ids->size();
}

void RunRepeatedly(benchmark::State& state, const SearchCriteria& criteria) {
  std::size_t found = 0;
  for (auto _ : state) found = RunOnce(criteria);
  state.counters["found"] = static_cast<double>(found);
}

void SkillsStateExperience(benchmark::State& state) { RunRepeatedly(state, g_skillsStateExperience); }
void FiveCommonSkills(benchmark::State& state) { RunRepeatedly(state, g_fiveCommonSkills); }
void RareSkill(benchmark::State& state) { RunRepeatedly(state, g_rareSkill); }

void LastNameContains(benchmark::State& state) {
  std::size_t found = 0;
  const double before = StatusMegabytes("VmRSS");
  for (auto _ : state) found = RunOnce(g_lastNameContains);
  state.counters["found"] = static_cast<double>(found);
  state.counters["rss_before_MB"] = before;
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
      ->UseRealTime();
}

BENCHMARK(SkillsStateExperience)->Apply(Repeated);
BENCHMARK(FiveCommonSkills)->Apply(Repeated);
BENCHMARK(RareSkill)->Apply(Repeated);
BENCHMARK(LastNameContains)->Apply(Repeated);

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
      RunOnce(*criteria);
}

}  // namespace

int main(int argc, char** argv) {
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
