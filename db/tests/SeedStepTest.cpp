// Seed steps of the installer: COPY of a data file into a staging table, and
// the seed data the schema's own steps bring.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/DatabaseInstaller.h"
#include "db/testing/QueryRows.h"
#include "db/testing/TestDatabase.h"

namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The table ApplyInstallSteps records the version in, without the rest of the
// schema, and the staging table the probe data goes into.
const InstallStep kVersionTable{"000_version.sql", "CREATE TABLE schema_version (version varchar(12) NOT NULL);"};
// NOT NULL and UNIQUE on name and the int type of amount give the malformed-file cases rows for
// the server to reject; amount and note take NULL, which the "\N" case relies on.
const InstallStep kProbeTable{"001_probe.sql",
                              "CREATE TABLE seed_probe (name text NOT NULL UNIQUE, amount int, note text);"};

// The relations and functions of the public schema.
QueryResult InstalledObjects(PGconn* connection) {
  // pg_class lists indexes as well as tables, so even the index behind the UNIQUE of seed_probe
  // would show up here if a rollback left it.
  return QueryRows(connection,
                   "SELECT relname::text FROM pg_class WHERE relnamespace = 'public'::regnamespace"
                   " UNION ALL SELECT proname::text FROM pg_proc WHERE pronamespace = 'public'::regnamespace");
}

// The text of the InstallError that ApplyInstallSteps throws; empty when none.
std::string InstallErrorText(PGconn* connection, const std::vector<InstallStep>& steps) {
  // Exceptions of other types pass through and fail the calling test, so a returned text can only
  // come from an InstallError.
  try {
    ApplyInstallSteps(connection, steps);
  } catch (const InstallError& error) {
    return error.what();
  }
  // The malformed-file test looks for non-empty substrings, so an installation that wrongly
  // succeeds fails there on this empty text.
  return "";
}

// The rows are read back through SQL, so the expected values are what the server parsed, not the
// bytes of the file. A raw tab separates columns and a raw newline ends a row, while a backslash
// sequence stands for a character inside a value.
TEST(SeedStepTest, CopiesRowsInCopyTextFormat) {
  struct Case {
    const char* label;
    const char* data;
    QueryResult expected;
  };
  // In the escape case the C++ literal "a\\tb\t3" sends a backslash and a "t" inside the name,
  // then a real tab. COPY decodes the first to a tab within the value and splits at the second,
  // giving the name "a<tab>b" and the amount 3.
  const Case cases[] = {
      {"plain rows", "alpha\t1\tfirst\nbeta\t2\tsecond\n", {{"alpha", "1", "first"}, {"beta", "2", "second"}}},
      {"NULL", "alpha\t\\N\t\\N\n", {{"alpha", "<NULL>", "<NULL>"}}},
      {"escaped tab, newline, backslash",
       "a\\tb\t3\tline\\nbreak \\\\ slash\n",
       {{"a\tb", "3", "line\nbreak \\ slash"}}},
      {"list separator and UTF-8",
       "Doña Ana\t4\tNuevo México|Côte d'Ivoire\n",
       {{"Doña Ana", "4", "Nuevo México|Côte d'Ivoire"}}},
      {"last line without newline", "alpha\t5\tx\nbeta\t6\ty", {{"alpha", "5", "x"}, {"beta", "6", "y"}}},
      {"empty file", "", {}},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.label);
    // Each case needs its own database: the steps create the same tables again, and "alpha" recurs
    // under a UNIQUE name.
    TestDatabase database = TestDatabase::CreateEmpty();
    // Order matters: the version table must exist for the installer to record the version, and
    // seed_probe must exist before the COPY into it.
    const std::vector<InstallStep> steps{kVersionTable, kProbeTable,
                                         SeedStep("seed/probe.tsv", "seed_probe", testCase.data)};

    ApplyInstallSteps(database.Connection(), steps);

    // The amount is cast to text to match the string cells of the result, and ORDER BY fixes a row
    // order the table itself does not promise.
    EXPECT_EQ(QueryRows(database.Connection(), "SELECT name, amount::text, note FROM seed_probe ORDER BY name"),
              testCase.expected);
    // Idle means the COPY was finished and the transaction closed; an open one would report
    // PQTRANS_INTRANS, a COPY still in progress PQTRANS_ACTIVE.
    EXPECT_EQ(PQtransactionStatus(database.Connection()), PQTRANS_IDLE);
  }
}

TEST(SeedStepTest, SeedStepReportsProgressByItsFileName) {
  TestDatabase database = TestDatabase::CreateEmpty();
  const std::vector<InstallStep> steps{kVersionTable, kProbeTable,
                                       SeedStep("seed/probe.tsv", "seed_probe", "a\t1\tb\n")};
  std::vector<std::string> reported;

  // The two numbers are ignored here. The name is copied into a std::string, so the comparison
  // below does not depend on how long the text behind the view lives.
  ApplyInstallSteps(database.Connection(), steps,
                    [&](int, int, std::string_view step) { reported.emplace_back(step); });

  // Comparing the whole vector checks the order too, and that each step is reported once; the seed
  // step appears under its file name, not its table's.
  EXPECT_EQ(reported, (std::vector<std::string>{"000_version.sql", "001_probe.sql", "seed/probe.tsv"}));
}

// A broken data file stops the installation: the error names the file, the
// line of the file the server rejected and the server's reason, and nothing
// of the installation stays behind.
TEST(SeedStepTest, MalformedSeedFileFailsNamingFileAndLineAndRollsBack) {
  struct Case {
    const char* label;
    const char* table;
    const char* data;
    const char* expectedWhere;
    const char* expectedMessage;
  };
  const Case cases[] = {
      {"missing column", "seed_probe", "alpha\t1\tx\nbeta\t2\n",
       "step seed/broken.tsv, line 2:", "missing data for column \"note\""},
      {"extra column", "seed_probe", "alpha\t1\tx\nbeta\t2\ty\ngamma\t3\tz\tsurplus\n",
       "step seed/broken.tsv, line 3:", "extra data after last expected column"},
      {"not a number", "seed_probe", "alpha\tmany\tx\n",
       "step seed/broken.tsv, line 1:", "invalid input syntax for type integer: \"many\""},
      {"NULL where none is allowed", "seed_probe", "alpha\t1\tx\n\\N\t2\ty\n",
       "step seed/broken.tsv, line 2:", "null value in column \"name\""},
      {"duplicate name", "seed_probe", "alpha\t1\tx\nbeta\t2\ty\nalpha\t3\tz\n",
       "step seed/broken.tsv, line 3:", "duplicate key value violates unique constraint"},
      {"invalid UTF-8", "seed_probe", "alpha\t1\tx\nbeta\t2\t\xC3\x28\n",
       "step seed/broken.tsv, line 2:", "invalid byte sequence for encoding \"UTF8\""},
      {"no such table", "seed_missing", "alpha\t1\tx\n",
       "step seed/broken.tsv:", "relation \"seed_missing\" does not exist"},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.label);
    TestDatabase database = TestDatabase::CreateEmpty();
    const std::vector<InstallStep> steps{kVersionTable, kProbeTable,
                                         SeedStep("seed/broken.tsv", testCase.table, testCase.data)};

    const std::string error = InstallErrorText(database.Connection(), steps);

    // Place and reason are matched as separate substrings, which leaves the rest of the error text
    // free to vary.
    EXPECT_THAT(error, HasSubstr(testCase.expectedWhere));
    EXPECT_THAT(error, HasSubstr(testCase.expectedMessage));
    // A failed transaction that was not rolled back would report PQTRANS_INERROR and refuse
    // further queries, among them the one below.
    EXPECT_EQ(PQtransactionStatus(database.Connection()), PQTRANS_IDLE);
    // The two CREATE TABLE steps succeed before the seed step fails, so an empty list shows that
    // their tables were rolled back with it. PostgreSQL allows this because its CREATE TABLE is
    // transactional.
    EXPECT_THAT(InstalledObjects(database.Connection()), IsEmpty());
  }
}

TEST(SeedStepTest, SchemaSeedStepsAreEmbeddedWithTheirData) {
  int seedSteps = 0;
  for (const InstallStep& step : InstallSteps()) {
    if (!step.IsSeed()) continue;
    SCOPED_TRACE(step.name);
    ++seedSteps;
    EXPECT_THAT(step.name, ::testing::StartsWith("seed/"));
    EXPECT_THAT(step.seedTable, ::testing::StartsWith("seed_"));
    // This one is an ASSERT because back() on empty data is undefined behaviour.
    ASSERT_FALSE(step.seedData.empty());
    // Stricter than COPY itself, which accepts a last line without a newline, as the probe cases
    // above show.
    EXPECT_EQ(step.seedData.back(), '\n');
  }
  // The exact count keeps the loop from passing without checking anything if no step counts as a
  // seed. Adding or removing a seed file means changing this number.
  EXPECT_EQ(seedSteps, 10);
}

// The schema's steps up to its last seed step: the staging tables, filled.
std::vector<InstallStep> StepsThroughLastSeed() {
  const std::vector<InstallStep>& all = InstallSteps();
  size_t end = 0;
  for (size_t i = 0; i < all.size(); ++i) {
    // The last seed step wins: with seeds at indexes 3 and 7, `end` finishes at 8 and the first
    // eight steps are copied. Steps between seeds are kept, and without any seed the result is
    // empty.
    if (all[i].IsSeed()) end = i + 1;
  }
  return std::vector<InstallStep>(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(end));
}

// Installs the schema's steps up to the last seed once and lets the tests query the staging
// tables. Stopping there means no later step can have changed those tables. The tests share one
// database, so a test added here must not write to it.
class SchemaSeedDataTest : public ::testing::Test {
 protected:
  // One installation for the suite: it is only read.
  static void SetUpTestSuite() {
    // The database lives behind a pointer because the suite's setup is static and runs long after
    // static members are initialised.
    database_.reset(new TestDatabase(TestDatabase::CreateEmpty()));
    ApplyInstallSteps(database_->Connection(), StepsThroughLastSeed());
  }
  // Releases the database when the suite ends rather than during static destruction at process
  // exit.
  static void TearDownTestSuite() { database_.reset(); }
  static QueryResult Query(const std::string& sql) { return QueryRows(database_->Connection(), sql); }

  static inline std::unique_ptr<TestDatabase> database_;
};

// The counts are lower bounds, so the data files may grow without touching this test, while a
// truncated or badly filtered file falls below them.
TEST_F(SchemaSeedDataTest, StagingTablesHoldAtLeastTheRequiredRows) {
  struct Case {
    const char* label;
    const char* countSql;
    int minimum;
  };
  // A skill group is a seed_skill row whose skill equals its own skill_group. The two conditions
  // on that pair therefore count skills and groups apart, and a group row does not help to reach
  // the 1500 skills.
  const Case cases[] = {
      {"states, DC, Puerto Rico and the Virgin Islands", "SELECT count(*) FROM seed_state", 53},
      {"ZIP codes", "SELECT count(*) FROM seed_zip", 40000},
      {"countries", "SELECT count(*) FROM seed_country", 195},
      {"first names", "SELECT count(*) FROM seed_first_name", 2000},
      {"skills", "SELECT count(*) FROM seed_skill WHERE skill <> skill_group", 1500},
      {"industries of skills", "SELECT count(DISTINCT industry) FROM seed_skill", 4},
      {"skill groups", "SELECT count(*) FROM seed_skill WHERE skill = skill_group", 20},
      {"job titles", "SELECT count(*) FROM seed_title", 500},
      {"companies", "SELECT count(*) FROM seed_company", 300},
      {"education subjects", "SELECT count(*) FROM seed_education_subject", 100},
      {"education levels", "SELECT count(*) FROM seed_education_level", 5},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.label);
    const QueryResult count = Query(testCase.countSql);
    // Guards the access to count[0][0]; a failure here ends the test instead of reading past the
    // result.
    ASSERT_EQ(count.size(), 1u);
    EXPECT_GE(std::stoi(count[0][0]), testCase.minimum);
  }
}

// Checks chosen entries by value and the links between tables by counting violations. A query
// labelled as holding for every row counts the rows that break the rule and expects "0".
TEST_F(SchemaSeedDataTest, EntriesTheParserNeedsArePresent) {
  struct Case {
    const char* label;
    const char* sql;
    QueryResult expected;
  };
  // Synonyms and area codes are lists joined by "|". Splitting them with string_to_array makes
  // 'JS' match a whole entry, not part of a longer one; the country patterns get the same effect
  // by requiring "|" or an end of the text on both sides of the name. The group check looks for a
  // row of the same industry that is its own group, so a group listed under another industry does
  // not count.
  const Case cases[] = {
      {"ZIP code with leading zero",
       "SELECT place, county, state_code FROM seed_zip WHERE zip = '00501'",
       {{"Holtsville", "Suffolk", "NY"}}},
      {"ZIP code 90210",
       "SELECT place, county, state_code FROM seed_zip WHERE zip = '90210'",
       {{"Beverly Hills", "Los Angeles", "CA"}}},
      {"state with area code",
       "SELECT name FROM seed_state WHERE code = 'NY' AND '212' = ANY (string_to_array(area_codes, '|'))",
       {{"New York"}}},
      {"District of Columbia",
       "SELECT name FROM seed_state WHERE code = 'DC' AND area_codes LIKE '%202%'",
       {{"District of Columbia"}}},
      {"Puerto Rico with its area codes",
       "SELECT name, area_codes FROM seed_state WHERE code = 'PR'",
       {{"Puerto Rico", "787|939"}}},
      {"Virgin Islands with its area code", "SELECT area_codes FROM seed_state WHERE code = 'VI'", {{"340"}}},
      {"ZIP code of Puerto Rico, its municipio as county",
       "SELECT place, county, state_code FROM seed_zip WHERE zip = '00901'",
       {{"San Juan", "San Juan", "PR"}}},
      {"ZIP code of the Virgin Islands, its district as county",
       "SELECT county, state_code FROM seed_zip WHERE zip = '00802'",
       {{"St. Thomas", "VI"}}},
      {"every state has area codes", "SELECT count(*) FROM seed_state WHERE area_codes = ''", {{"0"}}},
      {"every ZIP code's state is listed",
       "SELECT count(*) FROM seed_zip z WHERE NOT EXISTS (SELECT 1 FROM seed_state s WHERE s.code = z.state_code)",
       {{"0"}}},
      {"skill synonym JS",
       "SELECT skill FROM seed_skill WHERE 'JS' = ANY (string_to_array(synonyms, '|'))",
       {{"JavaScript"}}},
      {"skill synonym C Sharp",
       "SELECT skill FROM seed_skill WHERE 'C Sharp' = ANY (string_to_array(synonyms, '|'))",
       {{"C#"}}},
      {"skill synonym MSSQL",
       "SELECT skill FROM seed_skill WHERE 'MSSQL' = ANY (string_to_array(synonyms, '|'))",
       {{"SQL Server"}}},
      {"group members",
       "SELECT skill FROM seed_skill WHERE skill_group = 'Databases' AND skill IN ('PostgreSQL', 'Oracle', 'SQL "
       "Server') ORDER BY skill",
       {{"Oracle"}, {"PostgreSQL"}, {"SQL Server"}}},
      {"group listed as its own group",
       "SELECT count(*) FROM seed_skill WHERE skill = 'Databases' AND skill_group = 'Databases'",
       {{"1"}}},
      {"every group is listed",
       "SELECT count(*) FROM seed_skill m WHERE m.skill_group <> '' AND NOT EXISTS (SELECT 1 FROM seed_skill g"
       " WHERE g.industry = m.industry AND g.skill = m.skill_group AND g.skill_group = g.skill)",
       {{"0"}}},
      {"industries are listed",
       "SELECT count(*) FROM (SELECT industry FROM seed_skill UNION SELECT industry FROM seed_title"
       " UNION SELECT industry FROM seed_company) used WHERE industry NOT IN (SELECT name FROM seed_industry)",
       {{"0"}}},
      {"title synonym",
       "SELECT title FROM seed_title WHERE 'Sr. Software Engineer' = ANY (string_to_array(synonyms, '|'))",
       {{"Senior Software Engineer"}}},
      {"company synonym",
       "SELECT company FROM seed_company WHERE 'International Business Machines' = ANY (string_to_array(synonyms, "
       "'|'))",
       {{"IBM"}}},
      {"country synonyms",
       "SELECT name FROM seed_country WHERE synonyms ~ '(^|\\|)USA(\\||$)' OR synonyms ~ '(^|\\|)Great Britain(\\||$)' "
       "ORDER BY name",
       {{"United Kingdom"}, {"United States"}}},
      {"nickname",
       "SELECT name FROM seed_first_name WHERE 'Bill' = ANY (string_to_array(synonyms, '|'))",
       {{"William"}}},
      {"education levels, highest degree first",
       "SELECT name FROM seed_education_level ORDER BY level_order LIMIT 1",
       {{"Doctorate"}}},
      {"education levels, lowest degree last",
       "SELECT name FROM seed_education_level ORDER BY level_order DESC LIMIT 1",
       {{"High School"}}},
      {"degree abbreviation",
       "SELECT name FROM seed_education_level WHERE 'Ph.D.' = ANY (string_to_array(synonyms, '|'))",
       {{"Doctorate"}}},
      {"subject synonym",
       "SELECT name FROM seed_education_subject WHERE 'CS' = ANY (string_to_array(synonyms, '|'))",
       {{"Computer Science"}}},
      {"no synonym equals its own name",
       "SELECT count(*) FROM seed_skill WHERE lower(skill) = ANY (string_to_array(lower(synonyms), '|'))",
       {{"0"}}},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.label);
    // An EXPECT lets the remaining entries be checked after a mismatch, with the label telling
    // which one failed. Cases that expect several rows sort them in their SQL, since the
    // comparison depends on order.
    EXPECT_EQ(Query(testCase.sql), testCase.expected);
  }
}

}  // namespace
