// Loading everything the resume parser reads of the reference tables from a
// seeded database (the seven parser lists, the states with their locations
// and area codes, every location), and loading the seed data itself, against
// loading the industries (one small query). A database whose installation
// brought no seed data of full size gets seed data of that size made up.

#include <memory>
#include <string>

#include "BenchSize.h"
#include "BenchWorld.h"
#include "RatioReporter.h"
#include "flow/NLFlow.h"

namespace {

std::unique_ptr<BenchWorld> g_world;

// Staging rows of the size of the real seed data: 42,000 ZIP codes in 51
// states, 2,400 skills in 6 industries (in groups, with synonyms), 5,000 first
// names, titles, companies, countries, education levels and subjects.
constexpr const char* kMadeUpSeed = R"sql(
CREATE TEMP TABLE seed_industry AS SELECT 'Industry ' || i AS name FROM generate_series(1, 6) i;
CREATE TEMP TABLE seed_skill AS
  SELECT 'Industry ' || (i % 6 + 1) AS industry, CASE WHEN i % 4 = 0 THEN '' ELSE 'Group ' || (i % 60) END AS skill_group,
         'Skill ' || i AS skill, 'S' || i || '|Skill-' || i AS synonyms
    FROM generate_series(1, 2400) i;
CREATE TEMP TABLE seed_title AS
  SELECT 'Industry ' || (i % 6 + 1) AS industry, 'Title ' || i AS title, 'T' || i AS synonyms FROM generate_series(1, 600) i;
CREATE TEMP TABLE seed_company AS
  SELECT 'Industry ' || (i % 6 + 1) AS industry, 'Company ' || i AS company, 'C' || i || '|Co ' || i AS synonyms
    FROM generate_series(1, 400) i;
CREATE TEMP TABLE seed_country AS SELECT 'Country ' || i AS name, 'K' || i AS synonyms FROM generate_series(1, 250) i;
CREATE TEMP TABLE seed_first_name AS
  SELECT 'Name' || i AS name, 'N' || i || '|Nick' || i AS synonyms FROM generate_series(1, 5000) i;
CREATE TEMP TABLE seed_education_level AS
  SELECT 'Level ' || i AS name, i AS level_order, 'L' || i AS synonyms FROM generate_series(1, 10) i;
CREATE TEMP TABLE seed_education_subject AS
  SELECT 'Subject ' || i AS name, 'E' || i AS synonyms FROM generate_series(1, 150) i;
CREATE TEMP TABLE seed_state AS
  SELECT chr(65 + i / 26) || chr(65 + i % 26) AS code, 'State ' || i AS name,
         (200 + i) || '|' || (500 + i) || '|' || (700 + i) AS area_codes
    FROM generate_series(0, 50) i;
CREATE TEMP TABLE seed_zip AS
  SELECT lpad(i::text, 5, '0') AS zip, 'Place ' || (i / 3) AS place, 'County ' || (i / 40) AS county,
         chr(65 + (i % 51) / 26) || chr(65 + (i % 51) % 26) AS state_code
    FROM generate_series(1, 42000) i;
)sql";

void EmptyReferenceTables() {
  g_world->Sql(
      "TRUNCATE industry, company, company_synonym, title, title_synonym, master_skill, master_skill_synonym, "
      "country, country_synonym, first_name, first_name_synonym, education_level, education_level_synonym, "
      "education_subject, education_subject_synonym, state, area, location RESTART IDENTITY");
}

void DropStaging() {
  g_world->Sql(
      "DROP TABLE seed_industry, seed_skill, seed_title, seed_company, seed_country, seed_first_name, "
      "seed_education_level, seed_education_subject, seed_state, seed_zip");
}

template <class List>
LONG LoadList(const CLSID& clsid) {
  ComPtr<List> list;
  if (FAILED(CreateInstance(clsid, &list)) || FAILED(list->Init())) std::abort();
  LONG count = 0;
  list->get_Count(&count);
  return count;
}

// The states with their locations and, as the parser reads them, every
// state's area codes.
LONG LoadStates() {
  ComPtr<IStates> states;
  if (FAILED(CreateInstance(CLSID_StatesObj, &states)) || FAILED(states->Init())) std::abort();
  LONG count = 0, rows = 0;
  states->get_Count(&count);
  for (LONG i = 0; i < count; ++i) {
    Variant item;
    states->Item(Variant(i), &item);
    auto state = QueryTo<IState>(item.pdispVal());
    ComPtr<IDispatch> areas, locations;
    if (FAILED(state->get_Areas(areas.GetAddressOf()))) std::abort();
    state->get_Locations(locations.GetAddressOf());
    LONG areaCount = 0, locationCount = 0;
    QueryTo<IAreas>(areas.Get())->get_Count(&areaCount);
    QueryTo<ILocations>(locations.Get())->get_Count(&locationCount);
    rows += 1 + areaCount + locationCount;
  }
  return rows;
}

void LoadIndustries(benchmark::State& state) {
  for (auto _ : state) {
    ComPtr<IIndustrys> industries;
    if (FAILED(CreateInstance(CLSID_IndustrysObj, &industries)) || FAILED(industries->Init(0))) std::abort();
  }
}

void LoadParserTables(benchmark::State& state) {
  LONG rows = 0;
  for (auto _ : state) {
    rows = LoadList<IServerCompanys>(CLSID_ServerCompanysObj) + LoadList<IServerCountrys>(CLSID_ServerCountrysObj) +
           LoadList<IServerEducations>(CLSID_ServerEducationsObj) +
           LoadList<IServerEduSubjects>(CLSID_ServerEduSubjectsObj) +
           LoadList<IServerMasterSkills>(CLSID_ServerMasterSkillsObj) + LoadList<IServerNames>(CLSID_ServerNamesObj) +
           LoadList<IServerTitles>(CLSID_ServerTitlesObj) + LoadStates() + LoadList<ILocations>(CLSID_LocationsObj);
  }
  state.counters["rows"] = static_cast<double>(rows);
}

// The seed load of an installation, on made-up staging rows.
void LoadSeed(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    EmptyReferenceTables();
    g_world->Sql(kMadeUpSeed);
    state.ResumeTiming();
    g_world->Sql("SELECT kv_load_seed()");
    state.PauseTiming();
    DropStaging();
    state.ResumeTiming();
  }
}

// LoadSeed comes last: it replaces the reference data.
BENCHMARK(LoadIndustries)->Iterations(bench_size::Pick(50, 1))->Unit(benchmark::kMillisecond);
BENCHMARK(LoadParserTables)->Iterations(bench_size::Pick(5, 1))->Unit(benchmark::kMillisecond);
BENCHMARK(LoadSeed)->Iterations(bench_size::Pick(3, 1))->Unit(benchmark::kMillisecond);

// Seed data of full size, made up when the installation brought less.
void EnsureSeeded() {
  PGresult* result = PQexec(g_world->Connection(), "SELECT count(*) FROM location");
  bool seeded = PQresultStatus(result) == PGRES_TUPLES_OK && std::stoi(PQgetvalue(result, 0, 0)) >= 40000;
  PQclear(result);
  if (seeded) return;
  EmptyReferenceTables();
  g_world->Sql(kMadeUpSeed);
  g_world->Sql("SELECT kv_load_seed()");
  DropStaging();
}

}  // namespace

int main(int argc, char** argv) {
  g_world = std::make_unique<BenchWorld>(std::initializer_list<const char*>{NLENGINEDB_PATH, NLFLOW_PATH});
  EnsureSeeded();
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter("LoadIndustries/iterations:50");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  g_world.reset();
  return 0;
}
