#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "db/DatabaseInstaller.h"
#include "db/testing/QueryRows.h"
#include "db/testing/TestDatabase.h"

namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// What an installation leaves behind: extensions besides plpgsql and the
// relations and functions of the public schema.
QueryResult InstalledObjects(PGconn* connection) {
  return QueryRows(connection,
                   "SELECT 'extension', extname::text FROM pg_extension WHERE extname <> 'plpgsql'"
                   " UNION ALL SELECT 'relation', relname::text FROM pg_class"
                   "   WHERE relnamespace = 'public'::regnamespace"
                   " UNION ALL SELECT 'function', proname::text FROM pg_proc"
                   "   WHERE pronamespace = 'public'::regnamespace"
                   " ORDER BY 1, 2");
}

// The text of the InstallError that `install` throws; empty when it throws none.
template <typename Install>
std::string InstallErrorText(Install install) {
  try {
    install();
  } catch (const InstallError& error) {
    return error.what();
  }
  return "";
}

TEST(InstallerTest, InstallsIntoEmptyDatabaseReportingEachStep) {
  TestDatabase database = TestDatabase::CreateEmpty();
  std::vector<std::tuple<int, int, std::string>> reported;

  InstallDatabase(database.Connection(), [&](int done, int total, std::string_view step) {
    reported.emplace_back(done, total, std::string(step));
  });

  const std::vector<InstallStep>& steps = InstallSteps();
  std::vector<std::tuple<int, int, std::string>> expected;
  for (size_t i = 0; i < steps.size(); ++i) {
    expected.emplace_back(static_cast<int>(i + 1), static_cast<int>(steps.size()), steps[i].name);
  }
  EXPECT_EQ(reported, expected);
  EXPECT_EQ(PQtransactionStatus(database.Connection()), PQTRANS_IDLE);
  EXPECT_EQ(QueryRows(database.Connection(), "SELECT * FROM msp_SInfo()"),
            (QueryResult{{std::string(SchemaVersion())}}));
  EXPECT_EQ(QueryRows(database.Connection(),
                      "SELECT extname::text FROM pg_extension"
                      " WHERE extname IN ('citext', 'pgcrypto', 'pg_trgm') ORDER BY 1"),
            (QueryResult{{"citext"}, {"pg_trgm"}, {"pgcrypto"}}));
}

TEST(InstallerTest, SecondInstallIsRefusedAndChangesNothing) {
  TestDatabase database = TestDatabase::CreateEmpty();
  InstallDatabase(database.Connection());
  const QueryResult before = InstalledObjects(database.Connection());

  const std::string error = InstallErrorText([&] { InstallDatabase(database.Connection()); });

  EXPECT_THAT(error, HasSubstr("already holds the schema"));
  EXPECT_EQ(InstalledObjects(database.Connection()), before);
  EXPECT_EQ(QueryRows(database.Connection(), "SELECT version FROM schema_version"),
            (QueryResult{{std::string(SchemaVersion())}}));
}

TEST(InstallerTest, ConnectionInsideTransactionIsRefused) {
  TestDatabase database = TestDatabase::CreateEmpty();
  QueryRows(database.Connection(), "BEGIN");

  const std::string error = InstallErrorText([&] { InstallDatabase(database.Connection()); });

  EXPECT_THAT(error, HasSubstr("inside a transaction"));
  QueryRows(database.Connection(), "ROLLBACK");
  EXPECT_THAT(InstalledObjects(database.Connection()), IsEmpty());
}

// The schema takes rights on the instance's own functions and databases
// from every role: a role that is no superuser, even one that may create
// databases and roles, neither installs nor upgrades, and changes nothing.
TEST(InstallerTest, OnlyASuperuserInstallsOrUpgrades) {
  TestDatabase empty = TestDatabase::CreateEmpty();
  TestDatabase older = TestDatabase::CreateAtVersion("1.09");
  const std::string role = "installer_" + empty.name();
  QueryRows(empty.Connection(), "CREATE ROLE " + role + " CREATEDB CREATEROLE");
  QueryRows(older.Connection(), "GRANT SELECT, UPDATE ON schema_version TO " + role);
  for (TestDatabase* database : {&empty, &older}) {
    QueryRows(database->Connection(), "GRANT CREATE ON DATABASE " + database->name() + " TO " + role);
    QueryRows(database->Connection(), "GRANT ALL ON SCHEMA public TO " + role);
    QueryRows(database->Connection(), "SET ROLE " + role);
  }

  EXPECT_THAT(InstallErrorText([&] { InstallDatabase(empty.Connection()); }),
              HasSubstr("only a superuser of the database server can install or upgrade the database"));
  EXPECT_THAT(InstallErrorText([&] { UpgradeDatabase(older.Connection()); }),
              HasSubstr("only a superuser of the database server can install or upgrade the database"));

  for (TestDatabase* database : {&empty, &older}) {
    QueryRows(database->Connection(), "RESET ROLE");
    QueryRows(database->Connection(), "DROP OWNED BY " + role);
  }
  QueryRows(empty.Connection(), "DROP ROLE " + role);
  EXPECT_THAT(InstalledObjects(empty.Connection()), IsEmpty());
  EXPECT_EQ(QueryRows(older.Connection(), "SELECT version FROM schema_version"), (QueryResult{{"1.09"}}));
}

// A step that fails after all the schema's own steps have run: the error names
// the step, the line and the server's message, and nothing stays behind.
TEST(InstallerTest, FailingStepRollsBackEverything) {
  struct Case {
    const char* label;
    const char* sql;
    const char* expectedLine;  // "" when the server gives no position
    const char* expectedMessage;
  };
  const Case cases[] = {
      {"syntax error", "SELECT 1;\nCREATE TABLE broken (\n  id int4,,\n);",
       ", line 3:", "syntax error at or near \",\""},
      {"missing table after a success", "CREATE TABLE made (id int4);\n\nINSERT INTO missing VALUES (1);",
       ", line 3:", "relation \"missing\" does not exist"},
      {"position counts characters, not bytes", "-- Größe\n-- ½\nnothing_here;",
       ", line 3:", "syntax error at or near \"nothing_here\""},
      {"function body", "CREATE FUNCTION broken() RETURNS int4 LANGUAGE plpgsql AS $$\nBEGIN\n  RETURN 1 +;\nEND $$;",
       ", line 3:", "syntax error at end of input"},
      {"raised while running", "DO $$ BEGIN RAISE EXCEPTION 'step refused'; END $$;", "",
       "step refused\nCONTEXT: PL/pgSQL function inline_code_block"},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.label);
    TestDatabase database = TestDatabase::CreateEmpty();
    std::vector<InstallStep> steps = InstallSteps();
    steps.push_back({"900_broken.sql", testCase.sql});

    const std::string error = InstallErrorText([&] { ApplyInstallSteps(database.Connection(), steps); });

    EXPECT_THAT(error, HasSubstr(std::string("step 900_broken.sql") + testCase.expectedLine));
    EXPECT_THAT(error, HasSubstr(testCase.expectedMessage));
    EXPECT_EQ(PQtransactionStatus(database.Connection()), PQTRANS_IDLE);
    EXPECT_THAT(InstalledObjects(database.Connection()), IsEmpty());
  }
}

void CollectMessage(void* messages, const PGresult* result) {
  static_cast<std::vector<std::string>*>(messages)->emplace_back(PQresultErrorMessage(result));
}

// Plans on a new database see the loaded rows: every table leaves the
// installation analysed, its row count and column statistics known ("-1"
// rows means never analysed, what PostgreSQL assumes of a new table). The
// installer's user need not be a superuser, and says nothing about the
// system tables it may not analyse.
TEST(InstallerTest, InstalledTablesCarryTheStatisticsOfTheirRows) {
  TestDatabase database = TestDatabase::CreateEmpty();
  std::vector<InstallStep> steps = InstallSteps();
  steps.push_back({"900_loaded.sql",
                   "CREATE TABLE loaded (n int4);\n"
                   "INSERT INTO loaded SELECT generate_series(1, 1234);\n"
                   "CREATE TABLE seeded (word text);"});
  steps.push_back(SeedStep("seed/words.tsv", "seeded", "alpha\nbeta\ngamma\n"));
  std::vector<std::string> messages;
  PQsetNoticeReceiver(database.Connection(), CollectMessage, &messages);

  ApplyInstallSteps(database.Connection(), steps);

  EXPECT_THAT(messages, IsEmpty());

  const struct {
    const char* table;
    const char* rows;
    const char* columnsWithStatistics;
  } cases[] = {
      {"loaded", "1234", "1"}, {"seeded", "3", "1"}, {"candidate", "0", "0"},  // empty, yet analysed: 0, not -1
  };
  for (const auto& expected : cases) {
    SCOPED_TRACE(expected.table);
    EXPECT_EQ(QueryRows(database.Connection(),
                        "SELECT reltuples::int8, (SELECT count(*) FROM pg_stats s"
                        "   WHERE s.schemaname = 'public' AND s.tablename = c.relname)"
                        "  FROM pg_class c WHERE c.oid = to_regclass($1)",
                        {expected.table}),
              (QueryResult{{expected.rows, expected.columnsWithStatistics}}));
  }
  // The schema's own tables, seed data included: each table's estimate is
  // its true row count (all are small enough for ANALYZE to read whole).
  EXPECT_THAT(QueryRows(database.Connection(),
                        "SELECT relname::text, reltuples::int8, n FROM pg_class c,"
                        "  LATERAL (SELECT (xpath('/row/n/text()', query_to_xml("
                        "    format('SELECT count(*) AS n FROM public.%I', c.relname), false, true, '')))[1]"
                        "    ::text::int8 AS n) counted"
                        " WHERE c.relnamespace = 'public'::regnamespace AND c.relkind = 'r'"
                        "   AND c.reltuples::int8 <> counted.n"),
              IsEmpty());
  EXPECT_EQ(QueryRows(database.Connection(),
                      "SELECT count(*) > 0 FROM pg_class c WHERE c.relnamespace = 'public'::regnamespace"
                      " AND c.relkind = 'r' AND c.reltuples > 1000"),
            (QueryResult{{"t"}}));
}

// A database made by an older version keeps its rows and ends with what a new
// installation holds; a second upgrade finds nothing to do.
TEST(InstallerTest, UpgradeBringsAnOlderDatabaseUpToThisVersionOnce) {
  TestDatabase current;
  const QueryResult installed = InstalledObjects(current.Connection());
  ASSERT_THAT(UpgradeStarts(), Not(IsEmpty()));
  for (const UpgradeStart& start : UpgradeStarts()) {
    SCOPED_TRACE(std::string(start.version));
    TestDatabase database = TestDatabase::CreateAtVersion(start.version);
    QueryRows(database.Connection(), "INSERT INTO candidate_status (status_name) VALUES ('kept')");
    std::vector<std::string> reported;

    EXPECT_TRUE(
        UpgradeDatabase(database.Connection(), [&](int, int, std::string_view step) { reported.emplace_back(step); }));

    std::vector<std::string> expected;
    for (std::size_t i = start.firstStep; i < InstallSteps().size(); ++i) expected.push_back(InstallSteps()[i].name);
    EXPECT_EQ(reported, expected);
    EXPECT_EQ(PQtransactionStatus(database.Connection()), PQTRANS_IDLE);
    EXPECT_EQ(QueryRows(database.Connection(), "SELECT * FROM msp_SInfo()"),
              (QueryResult{{std::string(SchemaVersion())}}));
    EXPECT_EQ(InstalledObjects(database.Connection()), installed);
    EXPECT_EQ(QueryRows(database.Connection(), "SELECT count(*) FROM candidate_status WHERE status_name = 'kept'"),
              (QueryResult{{"1"}}));
    EXPECT_FALSE(UpgradeDatabase(database.Connection()));
  }
}

TEST(InstallerTest, UpgradeRefusesADatabaseItCannotStartFromAndChangesNothing) {
  struct Case {
    const char* label;
    std::vector<std::string> prepare;  // statements run on the empty database first
    const char* expectedMessage;
  };
  const Case cases[] = {
      {"no schema", {}, "holds no schema to upgrade"},
      {"unknown version",
       {"CREATE TABLE schema_version (version text)", "INSERT INTO schema_version VALUES ('0.1')"},
       "records schema version 0.1; there is no upgrade from it"},
      {"no version row", {"CREATE TABLE schema_version (version text)"}, "records no schema version"},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.label);
    TestDatabase database = TestDatabase::CreateEmpty();
    for (const std::string& statement : testCase.prepare) QueryRows(database.Connection(), statement);
    const QueryResult before = InstalledObjects(database.Connection());

    const std::string error = InstallErrorText([&] { UpgradeDatabase(database.Connection()); });

    EXPECT_THAT(error, HasSubstr(testCase.expectedMessage));
    EXPECT_EQ(PQtransactionStatus(database.Connection()), PQTRANS_IDLE);
    EXPECT_EQ(InstalledObjects(database.Connection()), before);
  }
}

// A COMMIT in a file would split the installation; it cannot be undone, but
// it must not pass unnoticed.
TEST(InstallerTest, StepEndingTheTransactionIsReported) {
  TestDatabase database = TestDatabase::CreateEmpty();
  const std::vector<InstallStep> steps{{"010_commits.sql", "SELECT 1; COMMIT;"}};

  const std::string error = InstallErrorText([&] { ApplyInstallSteps(database.Connection(), steps); });

  EXPECT_THAT(error, HasSubstr("step 010_commits.sql ended the installer's transaction"));
  EXPECT_EQ(PQtransactionStatus(database.Connection()), PQTRANS_IDLE);
}

}  // namespace
