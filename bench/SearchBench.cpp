// The candidate search through NLFlow, as the client runs it, on 1,000,000
// generated candidates with 15 skills each (KV_BENCH_CANDIDATES changes the
// number): the three most common skills required with years and last-use
// limits, the most common state and an experience condition; and a
// "contains" search on the last name. Each search is repeated and reported
// with its 95th percentile. The goal: 95% of the searches within 100 ms.
// Measured on the development machine (8 shared cores, Release, quiet,
// December 2026): the skills search median 68 ms, 95th percentile 93 ms; the
// name search median 34 ms, 95th percentile 37 ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "BenchWorld.h"
#include "flow/NLFlow.h"

namespace {

constexpr int kSkillsEach = 15;
constexpr int kRepetitions = 60;

std::unique_ptr<BenchWorld> g_world;
std::vector<std::string> g_requiredSkills;
std::string g_commonState;
LONG g_lastCount = 0;

int CandidateCount() {
  const char* value = std::getenv("KV_BENCH_CANDIDATES");
  return value && std::atoi(value) > 0 ? std::atoi(value) : 1000000;
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<std::string> Column(const std::string& query) {
  PGresult* result = PQexec(g_world->Connection(), query.c_str());
  std::vector<std::string> values;
  for (int row = 0; row < PQntuples(result); ++row) values.emplace_back(PQgetvalue(result, row, 0));
  PQclear(result);
  return values;
}

// The three most common skills: the search has to look at many skill rows.
std::vector<std::string> CommonSkills() {
  std::vector<std::string> top =
      Column("SELECT skill FROM candidate_skill GROUP BY skill ORDER BY count(*) DESC, skill LIMIT 3");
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

// The client's pooled sessions stay open between searches; the first search
// on a new session also pays for loading the server's caches, which is not
// what a recruiter waits for after the first search.
void WarmUp() {
  ComPtr<ISofCandidateSkills> skills = RequiredSkills();
  for (int i = 0; i < 5; ++i) {
    Search(SkillsStateExperienceCriteria(skills.Get()));
    Search(LastNameContainsCriteria());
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

std::string Scalar(const std::string& query) { return Column(query).at(0); }

// The generated candidates, made once per benchmark cluster: a database of
// another size, or one whose generation was cut short, is made again.
void Prepare(int candidates) {
  if (Scalar("SELECT count(*) FROM candidate") != std::to_string(candidates)) {
    std::fprintf(stderr, "Generating %d candidates with %d skills each...\n", candidates, kSkillsEach);
    g_world->Sql("SET client_min_messages = warning");
    g_world->Sql("TRUNCATE candidate CASCADE");
    g_world->Sql("DROP FUNCTION IF EXISTS kv_bench_generate, kv_bench_pick, kv_bench_unit");
    g_world->Sql(ReadFile(BENCH_SOURCE_DIR "/search_data.sql"));
    g_world->Sql("SET maintenance_work_mem = '256MB'");
    g_world->Sql("SELECT kv_bench_generate(" + std::to_string(candidates) + ", " + std::to_string(kSkillsEach) + ")");
    // As autovacuum leaves a table after a bulk load: analysed, its pages marked visible.
    g_world->Sql("VACUUM (ANALYZE) candidate, candidate_skill");
  }
  g_requiredSkills = CommonSkills();
  g_commonState = Scalar("SELECT r_state FROM candidate GROUP BY r_state ORDER BY count(*) DESC LIMIT 1");
}

}  // namespace

int main(int argc, char** argv) {
  const int candidates = CandidateCount();
  g_world = std::make_unique<BenchWorld>(std::initializer_list<const char*>{NLENGINEDB_PATH, NLFLOW_PATH},
                                         "kvbench_search_" + std::to_string(candidates));
  Prepare(candidates);
  WarmUp();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  g_world.reset();
  return 0;
}
