// MsdeControl on a real private cluster in a folder of the test's own.

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "SetupProgram.h"
#include "setup/AutostartEntry.h"
#include "setup/PrivateInstance.h"
#include "testing/EnvironmentScope.h"
#include "testing/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kEntryName = "SQL Server Instance KV_MSDE2000";

std::string ReadText(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class MsdeControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Run as root, the cluster's owner (postgres) must be able to pass through.
    chmod(folder_.c_str(), 0711);
  }
  void TearDown() override {
    std::string why;
    CPrivateInstance(folder_ + "/database").Stop(&why);
  }

  std::string EntryPath() const { return folder_ + "/config/autostart/" + kEntryName + ".desktop"; }
  std::string SocketFolder() const { return folder_ + "/database"; }

  // Runs SQL on the instance's "postgres" database as the calling OS user;
  // the first value of the result, or "error: …".
  std::string Query(const std::string& sql) const {
    const char* keys[] = {"host", "dbname", nullptr};
    std::string host = SocketFolder();
    const char* values[] = {host.c_str(), "postgres", nullptr};
    PGconn* connection = PQconnectdbParams(keys, values, 0);
    std::string answer;
    if (PQstatus(connection) != CONNECTION_OK) {
      answer = std::string("error: ") + PQerrorMessage(connection);
    } else {
      PGresult* result = PQexec(connection, sql.c_str());
      ExecStatusType status = PQresultStatus(result);
      if (status == PGRES_TUPLES_OK && PQntuples(result) > 0)
        answer = PQgetvalue(result, 0, 0);
      else if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        answer = std::string("error: ") + PQresultErrorMessage(result);
      PQclear(result);
    }
    PQfinish(connection);
    return answer;
  }

  TemporaryFolder temporary_{"kvmsde"};
  const std::string& folder_ = temporary_.path();
  EnvironmentScope databaseDir_{"KV_DATABASE_DIR", folder_ + "/database"};
  EnvironmentScope configHome_{"XDG_CONFIG_HOME", folder_ + "/config"};
  EnvironmentScope registry_{"KV_REGISTRY", folder_ + "/registry.reg"};
  EnvironmentScope toolFolder_{"KV_PG_BIN", std::nullopt};
};

TEST_F(MsdeControlTest, StartMakesAPrivateInstanceThatARestartKeepsAndStopEndsIt) {
  ProgramResult run = RunSetupProgram("MsdeControl", {"1"});
  EXPECT_EQ(run.exitCode, 0);
  ASSERT_EQ(run.errors, "");

  EXPECT_TRUE(fs::is_socket(SocketFolder() + "/.s.PGSQL.5432"));
  EXPECT_EQ(fs::status(SocketFolder()).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(Query("SHOW listen_addresses"), "");  // no TCP at all
  EXPECT_EQ(Query("SELECT rolsuper::text FROM pg_roles WHERE rolname = current_user"), "true");
  ASSERT_EQ(Query("CREATE TABLE kept (id int)"), "");

  std::string entry = ReadText(EntryPath());
  EXPECT_NE(entry.find("Comment=Auto Start MS SQL Server 7.0\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("Exec=" + CAutostartEntry::ExecLine(CPrivateInstance().StartCommand()) + "\n"),
            std::string::npos)
      << entry;

  // Started again while it runs, and after a stop: the same cluster, data kept.
  EXPECT_EQ(RunSetupProgram("MsdeControl", {"1"}).errors, "");
  EXPECT_EQ(Query("SELECT count(*) FROM kept"), "0");
  run = RunSetupProgram("MsdeControl", {"-1"});
  EXPECT_EQ(run.errors, "");
  EXPECT_FALSE(fs::exists(SocketFolder() + "/.s.PGSQL.5432"));
  EXPECT_FALSE(fs::exists(EntryPath()));
  EXPECT_EQ(RunSetupProgram("MsdeControl", {"-1"}).errors, "");  // stopping a stopped instance
  EXPECT_EQ(RunSetupProgram("MsdeControl", {"1"}).errors, "");
  EXPECT_EQ(Query("SELECT count(*) FROM kept"), "0");
}

TEST_F(MsdeControlTest, MissingToolsAreReportedAndTheEntryFollowsTheAction) {
  fs::create_directories(folder_ + "/no-tools");
  EnvironmentScope noTools("KV_PG_BIN", folder_ + "/no-tools");

  ProgramResult run = RunSetupProgram("MsdeControl", {"1"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.errors.rfind("MSDE operation ...: Failed to run MSDE server\n", 0), 0u) << run.errors;
  EXPECT_TRUE(fs::exists(EntryPath()));  // written before the start is tried

  // A cluster the missing tools cannot look at: the stop fails, the entry goes anyway.
  fs::create_directories(SocketFolder() + "/data");
  std::ofstream(SocketFolder() + "/data/PG_VERSION") << "15\n";
  run = RunSetupProgram("MsdeControl", {"-1"});
  EXPECT_EQ(run.errors.rfind("MSDE operation ...: Failed to stop MSDE server\n", 0), 0u) << run.errors;
  EXPECT_FALSE(fs::exists(EntryPath()));
}

TEST_F(MsdeControlTest, OtherInputDoesNothing) {
  struct Case {
    std::vector<std::string> arguments;
    std::string errors;
  };
  const Case cases[] = {
      {{"0"}, ""},
      {{"2"}, ""},
      {{"start"}, ""},
      {{"1;-1"}, "MSDE operation ...: Not valid number of parameters\n"},
      {{}, "MSDE operation ...: Not valid number of parameters\n"},
  };
  for (const Case& c : cases) {
    ProgramResult run = RunSetupProgram("MsdeControl", c.arguments);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.errors, c.errors);
  }
  EXPECT_FALSE(fs::exists(SocketFolder()));
  EXPECT_FALSE(fs::exists(EntryPath()));
}

}  // namespace
