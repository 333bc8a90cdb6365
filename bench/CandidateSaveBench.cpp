// Saving candidates on the generated candidates of GeneratedCandidates.h
// (1,000,000 with 15 skills and two employment periods each), every statement
// planned generically (plan_cache_mode = force_generic_plan), as PL/pgSQL
// plans a procedure it has run a few times:
// - first the scans: each statement of the save and duplicate-check paths
//   runs once, and the statistics collector's counts show which tables it
//   read through an index and which whole; a whole read of a table of 10,000
//   rows or more makes the benchmark fail (exit status 1) after its timings;
// - then the time of a save through NLFlow, as the server saves: a new
//   candidate (an address not stored yet), and the same resume sent again
//   (found by its address, written in capitals), each with 3 employment
//   periods, 12 skills and a 20 KB file.
// The candidates the benchmark saves are deleted afterwards.
// Measured on the development machine (8 shared cores, Release, load average
// 20 to 40, December 2026), 1,000,000 candidates: while the e-mail lookup had
// no index a generic plan could use, it read the candidate table whole, 892 ms
// a new candidate and 976 ms a resume sent again; with it, 8.7 to 11 ms and
// 6.5 to 7 ms.

#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BenchSize.h"
#include "BenchWorld.h"
#include "GeneratedCandidates.h"
#include "com/OleDate.h"
#include "flow/NLFlow.h"

namespace {

constexpr int kSkillsEach = 15;
const int kSaves = bench_size::Pick(200, 2);
// Smaller tables are read whole faster than through an index.
constexpr double kLargeTableRows = 10000;
constexpr const char* kEmailPattern = "save-bench-%@example.com";

std::unique_ptr<BenchWorld> g_world;
std::string g_database;

std::string BenchEmail(int number) { return "save-bench-" + std::to_string(number) + "@example.com"; }

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The statements of the save path and of the duplicate checks, with the
// values a save binds: $1 the e-mail address, $2 the id of the candidate and
// $3 that of the child (employment period or skill) saved before.
enum class Gives { Nothing, CandidateId, ChildId };

struct Call {
  const char* what;
  const char* sql;
  Gives gives = Gives::Nothing;
};

const Call kCalls[] = {
    {"new candidate",
     "SELECT idret FROM msp_IUCandidates(-1, 0, 'Save Bench <' || $1 || '>', 'jobs@agency.example', "
     "'Mon, 14 Dec 2026 01:00:00 +0000', 'Save', 'Bench', $1, '555 0100', 'Master', 90000, 'Austin', 2, 0, 0, "
     "'resume text', '', 1, 10, 'TX', 'Resume', 0, '', '<save-bench@mail.example>', 1, 0, 0, NULL, 0, 0, 3, 1, 0, "
     "'Developer', 'TX', 0, '', 0, 0)",
     Gives::CandidateId},
    {"resume sent again (address in other case)",
     "SELECT idret FROM msp_IUCandidates(-1, 0, 'Save Bench <' || upper($1) || '>', 'jobs@agency.example', "
     "'Mon, 14 Dec 2026 01:00:01 +0000', 'Save', 'Bench', upper($1), '555 0100', 'Master', 90000, 'Austin', 2, "
     "0, 0, 'resume text', '', 1, 10, 'TX', 'Resume', 0, '', '<save-bench-2@mail.example>', 1, 0, 0, NULL, 1, 1, "
     "3, 1, 0, 'Developer', 'TX', 0, '', 0, 0)",
     Gives::CandidateId},
    {"candidate by id",
     "SELECT idret FROM msp_IUCandidates($2, 0, 'x', 'y', 'z', 'Save', 'Bench', $1, '', '', 0, '', 0, 0, 0, '', "
     "'', 0, 0, '', '', 0, '', '', 1, 0, 0, NULL, 1, 1, 0, 0, 0, '', '', 0, '', 0, 0)"},
    {"resume file", "SELECT msp_CandidateFile_IU($2, $1, '\\x00'::bytea)"},
    {"resume file replaced", "SELECT msp_CandidateFile_IU($2, $1, '\\x01'::bytea)"},
    {"new employment", "SELECT idret FROM msp_IUEmployments(-1, $2, NULL, NULL, 'C++', $1, 'Company', 0, 10, 0)",
     Gives::ChildId},
    {"employment changed", "SELECT idret FROM msp_IUEmployments($3, $2, NULL, NULL, 'C', $1, 'Company', 0, 9, 1)"},
    {"employment deleted", "SELECT msp_DEmployments($3, $2)"},
    {"new skill", "SELECT idret FROM msp_IUCandidateSkills(-1, $2, $1, 2, 1, 2020, 0)", Gives::ChildId},
    {"skill changed", "SELECT idret FROM msp_IUCandidateSkills($3, $2, $1, 3, 1, 2021, 1)"},
    {"skill deleted", "SELECT msp_DCandidateSkills($3, $2)"},
    {"duplicate check of a candidate",
     "SELECT l_result FROM msp_SCandidate_Alone('Save Bench <' || $1 || '>', 'jobs@agency.example', "
     "'Mon, 14 Dec 2026 01:00:00 +0000', '<' || $1 || '@save.bench>')"},
    {"duplicate check of an inbox message",
     "SELECT l_result FROM msp_SInbox_Alone('Save Bench <' || $1 || '>', 'jobs@agency.example', "
     "'Mon, 14 Dec 2026 01:00:00 +0000', '<' || $1 || '@save.bench>')"},
    {"candidate deleted with its children", "SELECT msp_DCandidate($2)"},
};

struct SavedIds {
  std::string candidate = "0", child = "0";
};

// Runs one statement and keeps the id it gives.
void RunCall(const Call& call, const std::string& email, SavedIds& ids) {
  constexpr Oid kText = 25, kInt4 = 23;
  const Oid types[] = {kText, kInt4, kInt4};
  const char* values[] = {email.c_str(), ids.candidate.c_str(), ids.child.c_str()};
  PgResultPtr result(PQexecParams(g_world->Connection(), call.sql, 3, types, values, nullptr, nullptr, 0));
  if (PQresultStatus(result.get()) != PGRES_TUPLES_OK || PQntuples(result.get()) != 1) {
    std::fprintf(stderr, "%s: %s\n", call.what, PQresultErrorMessage(result.get()));
    std::exit(1);
  }
  if (call.gives == Gives::CandidateId) ids.candidate = PQgetvalue(result.get(), 0, 0);
  if (call.gives == Gives::ChildId) ids.child = PQgetvalue(result.get(), 0, 0);
}

struct TableScans {
  double rows = 0;
  long sequential = 0, index = 0;
};

// The scans of every table so far, as the statistics collector counts them
// (every statement, those of the procedures and their triggers included).
std::map<std::string, TableScans> ScansByTable() {
  // The session's counts reach the shared statistics when it goes idle.
  g_world->Sql("SELECT pg_stat_force_next_flush()");
  std::map<std::string, TableScans> scans;
  for (const std::string& line :
       g_world->Column("SELECT format('%s %s %s %s', s.relname, c.reltuples, s.seq_scan, coalesce(s.idx_scan, 0))"
                       "  FROM pg_stat_user_tables s JOIN pg_class c ON c.oid = s.relid")) {
    std::istringstream fields(line);
    std::string table;
    TableScans counts;
    fields >> table >> counts.rows >> counts.sequential >> counts.index;
    scans[table] = counts;
  }
  return scans;
}

// Runs every statement of kCalls planned generically, prints the scans each
// made and returns those that read a large table whole. The candidate made
// is deleted by the last statement.
std::vector<std::string> CheckScans() {
  g_world->Sql("SET plan_cache_mode = force_generic_plan");
  std::fprintf(stderr, "Scans of the save and duplicate-check statements (generic plans):\n");
  std::vector<std::string> faults;
  SavedIds ids;
  for (const Call& call : kCalls) {
    const std::map<std::string, TableScans> before = ScansByTable();
    RunCall(call, BenchEmail(-1), ids);
    std::string index, sequential;
    for (const auto& [table, after] : ScansByTable()) {
      const TableScans& was = before.at(table);
      const long tableIndex = after.index - was.index, tableSequential = after.sequential - was.sequential;
      if (tableIndex > 0) index += " " + table + " " + std::to_string(tableIndex);
      if (tableSequential > 0) sequential += " " + table + " " + std::to_string(tableSequential);
      if (tableSequential > 0 && after.rows >= kLargeTableRows) {
        faults.push_back(std::string(call.what) + ": " + table + " (" +
                         std::to_string(static_cast<long long>(after.rows)) + " rows)");
      }
    }
    std::fprintf(stderr, "  %-45s index scans:%s; sequential scans:%s\n", call.what,
                 index.empty() ? " none" : index.c_str(), sequential.empty() ? " none" : sequential.c_str());
  }
  g_world->Sql("RESET plan_cache_mode");
  return faults;
}

template <class I>
ComPtr<I> Make(const CLSID& clsid) {
  ComPtr<I> object;
  if (FAILED(CreateInstance(clsid, &object))) std::abort();
  return object;
}

template <class I>
ComPtr<I> Child(ICandidate& candidate, HRESULT (ICandidate::*getter)(IDispatch**)) {
  ComPtr<IDispatch> dispatch;
  (candidate.*getter)(dispatch.GetAddressOf());
  return QueryTo<I>(dispatch.Get());
}

// A candidate as the server makes one from a parsed resume.
ComPtr<ICandidate> ParsedCandidate(const std::string& email) {
  auto candidate = Make<ICandidate>(CLSID_CandidateObj);
  candidate->put_New(1);
  candidate->put_FirstName(Bstr("Save"));
  candidate->put_LastName(Bstr("Bench"));
  candidate->put_Email(Bstr(email));
  candidate->put_From(Bstr("Save Bench <" + email + ">"));
  candidate->put_To(Bstr("jobs@agency.example"));
  candidate->put_MsgDate(Bstr("Mon, 14 Dec 2026 01:00:00 +0000"));
  candidate->put_RState(Bstr("TX"));
  candidate->put_TotalExperience(10);
  candidate->put_ResumeText(Bstr(std::string(4000, 'r')));
  candidate->put_DelEmployments(1);
  candidate->put_DelSkills(1);
  auto employments = Child<IEmployments>(*candidate.Get(), &ICandidate::get_Employments);
  for (int i = 0; i < 3; ++i) {
    auto period = Make<IEmployment>(CLSID_EmploymentObj);
    period->put_New(1);
    period->put_Begin(*DateFromParts(2000 + 3 * i, 1, 1));
    period->put_End(*DateFromParts(2002 + 3 * i, 6, 1));
    period->put_Title(Bstr("Developer"));
    period->put_Companies(Bstr("Company " + std::to_string(i)));
    employments->Add(period.Get());
  }
  auto skills = Child<ICandidateSkills>(*candidate.Get(), &ICandidate::get_CandidateSkills);
  for (int i = 0; i < 12; ++i) {
    auto skill = Make<ICandidateSkill>(CLSID_CandidateSkillObj);
    skill->put_New(1);
    skill->put_Skill(Bstr("Skill " + std::to_string(i)));
    skill->put_Years(1 + i);
    skill->put_LastYear(static_cast<SHORT>(2010 + i));
    skills->Add(skill.Get());
  }
  auto file = Child<ICandidateFile>(*candidate.Get(), &ICandidate::get_CandidateFile);
  file->put_FileName(Bstr("resume.doc"));
  file->put_FileBody(Variant::FromBytes(std::vector<std::uint8_t>(20 * 1024, 0x5A)));
  candidate->put_ChanchedChild(1);
  return candidate;
}

// Saves one candidate alone, as the server does; returns its operation
// (1 inserted, 0 updated).
SHORT Save(const std::string& email) {
  auto candidate = ParsedCandidate(email);
  auto candidates = Make<ICandidates>(CLSID_CandidatesObj);
  candidates->Add(candidate.Get());
  if (FAILED(candidates->UpdateItem(0))) std::abort();
  SHORT operation = -1;
  candidate->get_Operation(&operation);
  return operation;
}

void SaveCandidates(benchmark::State& state, bool sentAgain) {
  int number = 0;
  for (auto _ : state) {
    const std::string email = BenchEmail(number++);
    if (Save(sentAgain ? Upper(email) : email) != (sentAgain ? 0 : 1)) {
      state.SkipWithError(sentAgain ? "a resume sent again made a new candidate" : "a new address updated one");
      break;
    }
  }
}

void NewCandidate(benchmark::State& state) { SaveCandidates(state, false); }
void ResumeSentAgain(benchmark::State& state) { SaveCandidates(state, true); }

BENCHMARK(NewCandidate)->Iterations(kSaves)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ResumeSentAgain)->Iterations(kSaves)->Unit(benchmark::kMillisecond)->UseRealTime();

void RemoveBenchCandidates() {
  g_world->Sql(std::string("DELETE FROM candidate WHERE email LIKE '") + kEmailPattern + "'");
  // The search benchmark reads the candidates through index-only scans.
  g_world->Sql("VACUUM candidate, candidate_skill, employment, candidate_file");
}

// The NLFlow sessions plan as a long-running server session does.
void ForceGenericPlans(bool on) {
  g_world->Sql("ALTER DATABASE " + g_database +
               (on ? " SET plan_cache_mode = force_generic_plan" : " RESET plan_cache_mode"));
}

}  // namespace

int main(int argc, char** argv) {
  const int candidates = generated_candidates::Count();
  g_world = std::make_unique<BenchWorld>(std::initializer_list<const char*>{NLENGINEDB_PATH, NLFLOW_PATH},
                                         generated_candidates::DatabaseName(candidates));
  g_database = g_world->DatabaseName();
  BenchWorld::ActAsServer();
  generated_candidates::Ensure(*g_world, candidates, kSkillsEach);
  RemoveBenchCandidates();
  const std::vector<std::string> faults = CheckScans();

  ForceGenericPlans(true);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  ForceGenericPlans(false);
  RemoveBenchCandidates();
  g_world.reset();

  for (const std::string& fault : faults) {
    std::fprintf(stderr, "FAILED: a generic plan read a large table whole: %s\n", fault.c_str());
  }
  return faults.empty() ? 0 : 1;
}
