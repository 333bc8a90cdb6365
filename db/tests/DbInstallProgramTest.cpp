// The dbinstall program, run as a separate process against the test cluster.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "db/DatabaseInstaller.h"
#include "db/testing/QueryRows.h"
#include "db/testing/TestCluster.h"
#include "db/testing/TestDatabase.h"
#include "testing/ChildProcess.h"

namespace {

using ::testing::HasSubstr;

// Exit codes the tests expect from dbinstall: kUsage when the arguments are rejected, kFailed when
// a well-formed request can't be carried out. Success is 0, also for an upgrade that finds nothing
// to do.
constexpr int kFailed = 1;
constexpr int kUsage = 2;

// What dbinstall writes, its errors and its output interleaved.
ProgramResult RunDbInstall(const std::vector<std::string>& arguments) {
  ProgramOptions options;
  options.output = ProgramOptions::Stream::Capture;
  // Errors join the captured output, so one search of result.output finds a message whichever
  // stream it was written to.
  options.errors = ProgramOptions::Stream::WithOutput;
  return RunProgram(arguments, options);
}

// With `create` false the arguments ask for an install into an existing database. The upgrade test
// also starts from that form and appends --upgrade itself, since --create and --upgrade exclude
// each other.
std::vector<std::string> DbInstallArguments(const TestCluster& cluster, const std::string& database, bool create) {
  std::vector<std::string> arguments{KV_DBINSTALL_PATH, "--host",   cluster.host(), "--port",
                                     cluster.port(),    "--dbname", database};
  if (create) arguments.push_back("--create");
  return arguments;
}

TEST(DbInstallProgramTest, WrongArgumentsShowUsage) {
  struct Case {
    const char* label;
    std::vector<std::string> arguments;
    const char* expected;
  };
  // An empty database name counts as a missing one, while an option at the very end of the line
  // gets its own message. The cases with two faults in reach, such as the unknown option, give a
  // valid host and name so that only the intended fault can be reported.
  const Case cases[] = {
      {"nothing", {}, "are required"},
      {"no database", {"--host", "/tmp"}, "are required"},
      {"empty database name", {"--host", "/tmp", "--dbname", ""}, "are required"},
      {"no host", {"--dbname", "x"}, "are required"},
      {"option without value", {"--host", "/tmp", "--dbname"}, "--dbname needs a value"},
      {"unknown option", {"--host", "/tmp", "--dbname", "x", "--force"}, "unknown argument \"--force\""},
      {"create and upgrade", {"--host", "/tmp", "--dbname", "x", "--create", "--upgrade"}, "exclude each other"},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.label);
    // The program's path comes first and the case's arguments follow, so the case "nothing" runs
    // dbinstall with no arguments at all.
    std::vector<std::string> arguments{KV_DBINSTALL_PATH};
    arguments.insert(arguments.end(), testCase.arguments.begin(), testCase.arguments.end());

    const ProgramResult result = RunDbInstall(arguments);

    EXPECT_EQ(result.exitCode, kUsage);
    EXPECT_THAT(result.output, HasSubstr(testCase.expected));
    EXPECT_THAT(result.output, HasSubstr("usage: dbinstall"));
  }
}

TEST(DbInstallProgramTest, FailuresExitWithServerReason) {
  struct Case {
    const char* label;
    bool existingDatabase;  // a copy of the template, else a name no database has
    bool create;
    const char* expected;
  };
  const Case cases[] = {
      {"missing database", false, false, "does not exist"},
      {"schema already installed", true, false, "already holds the schema"},
      {"creating an existing database", true, true, "already exists"},
  };
  const TestCluster cluster;
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.label);
    // Filled only for the cases that need an existing database, and declared outside the `if` so
    // that it outlives the run and the checks below.
    std::optional<TestDatabase> existing;
    if (testCase.existingDatabase) existing.emplace();
    const std::string name = existing ? existing->name() : TestCluster::UniqueDatabaseName();

    const ProgramResult result = RunDbInstall(DbInstallArguments(cluster, name, testCase.create));

    EXPECT_EQ(result.exitCode, kFailed);
    EXPECT_THAT(result.output, HasSubstr("dbinstall: "));
    EXPECT_THAT(result.output, HasSubstr(name));
    EXPECT_THAT(result.output, HasSubstr(testCase.expected));
  }
}

// A role that may create databases, and owns one, may not install the
// schema: --create refuses it before it makes anything, so neither a new
// name nor the role's own database is left with an empty database.
TEST(DbInstallProgramTest, CreateRefusesARoleThatMayNotInstallBeforeMakingTheDatabase) {
  const TestCluster cluster;
  const std::string owned = TestCluster::UniqueDatabaseName();
  const std::string fresh = TestCluster::UniqueDatabaseName();
  // PostgreSQL makes the role that creates a database its owner, so connecting as the creator role
  // is what makes this one the role's own.
  CreateDatabase(cluster.Connect("postgres", TestCluster::kCreatorRole).get(), owned);
  {
    // The block closes this connection before dbinstall runs. The table and its row are what the
    // checks at the end look for.
    PgConnectionPtr own = cluster.Connect(owned, TestCluster::kCreatorRole);
    QueryRows(own.get(), "CREATE TABLE kept (name text)");
    QueryRows(own.get(), "INSERT INTO kept VALUES ('Kept Inc')");
  }
  for (const std::string& name : {owned, fresh}) {
    SCOPED_TRACE(name);
    ProgramOptions options;
    options.output = ProgramOptions::Stream::Capture;
    options.errors = ProgramOptions::Stream::WithOutput;
    // The arguments name no user, so libpq in the child process takes the role from PGUSER.
    options.environment = {{"PGUSER", TestCluster::kCreatorRole}};

    const ProgramResult result = RunProgram(DbInstallArguments(cluster, name, /*create=*/true), options);

    EXPECT_EQ(result.exitCode, kFailed);
    EXPECT_THAT(result.output,
                HasSubstr("only a superuser of the database server can install or upgrade the database"));
    // The refusal must come before the creation: a database made first and refused afterwards
    // would still give the right exit code and message.
    EXPECT_THAT(result.output, ::testing::Not(HasSubstr("Created database")));
  }
  EXPECT_FALSE(cluster.DatabaseExists(fresh));
  EXPECT_EQ(QueryRows(cluster.Connect(owned).get(), "SELECT name FROM kept"), (QueryResult{{"Kept Inc"}}));
  // The one relation is `kept` itself: it has no index, and a TOAST table would live in the schema
  // pg_toast. Any table, index or sequence left by an install would raise the count.
  EXPECT_EQ(QueryRows(cluster.Connect(owned).get(),
                      "SELECT count(*) FROM pg_class WHERE relnamespace = 'public'::regnamespace"),
            (QueryResult{{"1"}}));
  // Failed EXPECTs don't end the test, so both names are dropped even if a run wrongly made
  // `fresh`.
  cluster.DropDatabase(owned);
  cluster.DropDatabase(fresh);
}

// An older database is brought up to this version; run again, the program
// says there is nothing to do, and succeeds.
TEST(DbInstallProgramTest, UpgradesAnOlderDatabaseOnce) {
  const TestCluster cluster;
  // An ASSERT, because front() on an empty list is undefined behaviour.
  ASSERT_FALSE(UpgradeStarts().empty());
  TestDatabase database = TestDatabase::CreateAtVersion(UpgradeStarts().front().version);
  std::vector<std::string> arguments = DbInstallArguments(cluster, database.name(), /*create=*/false);
  arguments.push_back("--upgrade");

  const ProgramResult first = RunDbInstall(arguments);
  // The same arguments again: the first run has already brought the database to the current
  // version, so this one must exit with 0 and say so.
  const ProgramResult second = RunDbInstall(arguments);

  EXPECT_EQ(first.exitCode, 0) << first.output;
  EXPECT_THAT(first.output, HasSubstr("Upgraded database \"" + database.name() + "\" to schema version " +
                                      std::string(SchemaVersion())));
  EXPECT_EQ(second.exitCode, 0) << second.output;
  EXPECT_THAT(second.output, HasSubstr("has schema version " + std::string(SchemaVersion()) + " already"));
  EXPECT_EQ(QueryRows(database.Connection(), "SELECT * FROM msp_SInfo()"),
            (QueryResult{{std::string(SchemaVersion())}}));
}

// Quotes and a semicolon in the name make a database of exactly that name;
// nothing of the name reaches the server as SQL.
TEST(DbInstallProgramTest, CreatesDatabaseNamedWithQuotesAndSemicolon) {
  const TestCluster cluster;
  // Pasted unescaped between double quotes, the name would end the identifier at its own quote and
  // run DROP DATABASE on the cluster's template, with `--` hiding the rest. That is why the
  // template's existence is checked after the run.
  const std::string name = TestCluster::UniqueDatabaseName() + "\"; DROP DATABASE " + cluster.templateName() + "; --'";

  const ProgramResult result = RunDbInstall(DbInstallArguments(cluster, name, /*create=*/true));

  EXPECT_EQ(result.exitCode, 0) << result.output;
  const std::vector<InstallStep>& steps = InstallSteps();
  for (size_t i = 0; i < steps.size(); ++i) {
    // Steps are reported counting from 1: with three steps, the first line would hold "[1/3] " and
    // the step's name.
    EXPECT_THAT(result.output,
                HasSubstr("[" + std::to_string(i + 1) + "/" + std::to_string(steps.size()) + "] " + steps[i].name));
  }
  EXPECT_TRUE(cluster.DatabaseExists(cluster.templateName()));
  ASSERT_TRUE(cluster.DatabaseExists(name));
  {
    // The block ends the session before the drop, as PostgreSQL refuses a plain DROP DATABASE
    // while others are connected to it.
    PgConnectionPtr connection = cluster.Connect(name);
    EXPECT_EQ(QueryRows(connection.get(), "SELECT * FROM msp_SInfo()"), (QueryResult{{std::string(SchemaVersion())}}));
  }
  cluster.DropDatabase(name);
}

}  // namespace
