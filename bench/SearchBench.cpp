// The candidate search through NLFlow, as the client runs it, on 1,000,000
// generated candidates with 15 skills each (GeneratedCandidates.h;
// KV_BENCH_CANDIDATES changes the number): the three most common skills
// required with years and last-use limits, the most common state and an
// experience condition; and a "contains" search on the last name. Each search is repeated and reported
// with its 95th percentile. The goal: 95% of the searches within 100 ms.
// Measured on the development machine (8 shared cores, Release, quiet,
// December 2026): the skills search median 68 ms, 95th percentile 93 ms; the
// name search median 34 ms, 95th percentile 37 ms.
//
// A wide search ("an" in the last name: a quarter of the candidates) on a
// warm session, and as the first search of a fresh session (the pooled
// sessions are ended before each one), reported side by side: the goal for
// both, 95% within 500 ms. And the wide result sorted by name in the database,
// as the result list asks for it: the goal, within 500 ms. Measured on the
// development machine under a load of about 24 (8 shared cores, Release,
// December 2026), alternated in the same minutes: the database answering the
// list's places (sorted after a join with them) median 4.9 s; answering the
// found ids from one ordered read of the name index, the client placing
// them, median 1.4 s.
// On a quiet machine (load 1 to 2, December 2026), two rounds of 15 alternated
// with the code before the id list was sent as one value and the sort's list
// as bits: WideLastName medians 300 and 308 ms against 407 and 381;
// SortWideResultByName medians 382 and 439 ms (p95 527 and 457) against 583
// and 765; WideLastNameFirstCall medians 446 and 452 ms, p95 638 and 686,
// against 534 and 565, p95 561 and 836: a new server process pays for each
// page of the index it reads for the first time.
// With the last names kept lower-cased in a column of their own, which the
// index of the search's order carries (lowering a million names took longer
// than reading them), on a quiet machine (load 1, December 2026), two rounds
// alternated with the code before: WideLastName medians 248 and 186 ms
// against 295 and 456; WideLastNameFirstCall medians 311 and 296 ms, p95 414
// and 314, against 448 and 407, p95 632 and 632; SortWideResultByName
// medians 383 and 417 ms against 372 and 383.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BenchSize.h"
#include "BenchWorld.h"
#include "GeneratedCandidates.h"
#include "flow/CandidatesOrder.h"
#include "flow/NLFlow.h"

namespace {

constexpr int kSkillsEach = 15;
const int kRepetitions = bench_size::Pick(60, 2);
const int kWideRepetitions = bench_size::Pick(15, 2);

std::unique_ptr<BenchWorld> g_world;
std::vector<std::string> g_requiredSkills;
std::string g_commonState;
LONG g_lastCount = 0;

// The three most common skills: the search has to look at many skill rows.
std::vector<std::string> CommonSkills() {
  std::vector<std::string> top =
      g_world->Column("SELECT skill FROM candidate_skill GROUP BY skill ORDER BY count(*) DESC, skill LIMIT 3");
  if (top.size() < 3) std::abort();
  return top;
}

ComPtr<ISofCandidateSkills> RequiredSkills() {
  ComPtr<ISofCandidateSkills> skills;
  CreateInstance(CLSID_SofCandidateSkillsObj, &skills);
  for (const std::string& name : g_requiredSkills) {
    ComPtr<ISofCandidateSkill> skill;
    CreateInstance(CLSID_SofCandidateSkillObj, &skill);
    skill->put_Name(Bstr(name));
    skill->put_Years(2);
    skill->put_LastYear(10);  // used within the last ten years
    skill->put_MustHave(1);
    skills->Add(skill.Get());
  }
  return skills;
}

struct Criteria {
  std::string lastName, states;
  SHORT lastNameAccuracy = 0, experience = 0, experienceLogic = -1;
  ISofCandidateSkills* skills = nullptr;
};

LONG Search(const Criteria& c) {
  ComPtr<ICandidates> candidates;
  CreateInstance(CLSID_CandidatesObj, &candidates);
  const Bstr none("");
  HRESULT hr = candidates->Init(0, none, 0, Bstr(c.lastName), c.lastNameAccuracy, none, none, none, none, none, none,
                                none, Bstr(c.states), none, none, c.experience, c.experienceLogic, 0, -1, -1, -1, 0, 0,
                                -1, -1, -1, none, 0, 0, c.skills);
  if (FAILED(hr)) std::abort();
  LONG count = 0;
  candidates->get_Count(&count);
  return count;
}

Criteria SkillsStateExperienceCriteria(ISofCandidateSkills* skills) { return {"", g_commonState, 0, 3, 0, skills}; }
Criteria LastNameContainsCriteria() { return {"kelma", "", 2}; }
Criteria WideLastNameCriteria() { return {"an", "", 2}; }

void SkillsStateExperience(benchmark::State& state) {
  ComPtr<ISofCandidateSkills> skills = RequiredSkills();
  Criteria criteria = SkillsStateExperienceCriteria(skills.Get());
  for (auto _ : state) g_lastCount = Search(criteria);
  state.counters["found"] = static_cast<double>(g_lastCount);
}

void LastNameContains(benchmark::State& state) {
  Criteria criteria = LastNameContainsCriteria();
  for (auto _ : state) g_lastCount = Search(criteria);
  state.counters["found"] = static_cast<double>(g_lastCount);
}

void WideLastName(benchmark::State& state) {
  Criteria criteria = WideLastNameCriteria();
  for (auto _ : state) g_lastCount = Search(criteria);
  state.counters["found"] = static_cast<double>(g_lastCount);
}

// Ends the server sessions the process keeps in its pool, so that the next
// search opens a new one, as after the client starts.
void EndPooledSessions() {
  g_world->Sql(
      "SELECT count(pg_terminate_backend(pid, 10000)) FROM pg_stat_activity "
      "WHERE datname = current_database() AND pid <> pg_backend_pid() AND backend_type = 'client backend'");
}

void WideLastNameFirstCall(benchmark::State& state) {
  Criteria criteria = WideLastNameCriteria();
  EndPooledSessions();
  for (auto _ : state) g_lastCount = Search(criteria);
  state.counters["found"] = static_cast<double>(g_lastCount);
}

// The wide result sorted by the name column, as the result list asks for it
// when its header is clicked: every position, in the search's order.
void SortWideResultByName(benchmark::State& state) {
  ComPtr<ICandidates> candidates;
  CreateInstance(CLSID_CandidatesObj, &candidates);
  const Bstr none("");
  if (FAILED(candidates->Init(0, none, 0, Bstr("an"), 2, none, none, none, none, none, none, none, none, none, none, 0,
                              -1, 0, -1, -1, -1, 0, 0, -1, -1, -1, none, 0, 0, nullptr)))
    std::abort();
  LONG count = 0;
  candidates->get_Count(&count);
  std::vector<LONG> positions(static_cast<std::size_t>(count));
  for (LONG i = 0; i < count; ++i) positions[static_cast<std::size_t>(i)] = i;
  ComPtr<ICandidatesOrder> sorter = QueryTo<ICandidatesOrder>(candidates.Get());
  if (!sorter) std::abort();
  std::vector<LONG> order;
  for (auto _ : state) {
    if (sorter->OrderBy(ICandidatesOrder::kName, VARIANT_TRUE, positions, &order) != S_OK) std::abort();
  }
  if (order.size() != positions.size()) std::abort();
  state.counters["found"] = static_cast<double>(count);
}

// The client's pooled sessions stay open between searches; the first search
// on a new session also pays for loading the server's caches, which is not
// what a recruiter waits for after the first search.
void WarmUp() {
  ComPtr<ISofCandidateSkills> skills = RequiredSkills();
  for (int i = 0; i < 5; ++i) {
    Search(SkillsStateExperienceCriteria(skills.Get()));
    Search(LastNameContainsCriteria());
    Search(WideLastNameCriteria());
  }
}

double Percentile95(const std::vector<double>& values) {
  std::vector<double> sorted = values;
  std::sort(sorted.begin(), sorted.end());
  return sorted[static_cast<std::size_t>(0.95 * static_cast<double>(sorted.size() - 1) + 0.5)];
}

BENCHMARK(SkillsStateExperience)
    ->Iterations(1)
    ->Repetitions(kRepetitions)
    ->ComputeStatistics("p95", Percentile95)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(LastNameContains)
    ->Iterations(1)
    ->Repetitions(kRepetitions)
    ->ComputeStatistics("p95", Percentile95)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(WideLastName)
    ->Iterations(1)
    ->Repetitions(kWideRepetitions)
    ->ComputeStatistics("p95", Percentile95)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(SortWideResultByName)
    ->Iterations(1)
    ->Repetitions(kWideRepetitions)
    ->ComputeStatistics("p95", Percentile95)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// Last: it ends the sessions the others warmed.
BENCHMARK(WideLastNameFirstCall)
    ->Iterations(1)
    ->Repetitions(kWideRepetitions)
    ->ComputeStatistics("p95", Percentile95)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void Prepare(int candidates) {
  generated_candidates::Ensure(*g_world, candidates, kSkillsEach);
  g_requiredSkills = CommonSkills();
  g_commonState = g_world->Scalar("SELECT r_state FROM candidate GROUP BY r_state ORDER BY count(*) DESC LIMIT 1");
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
