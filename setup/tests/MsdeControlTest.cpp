// MsdeControl on a real private cluster in a folder of the test's own.

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Every server process loaded the extensions' libraries and PL/pgSQL at its
// first call, and the default 128 MB of shared buffers held a fraction of the
// candidates' indexes. The instance preloads the libraries and sizes its
// buffers; one an older version made gets them at its next start.
TEST_F(MsdeControlTest, TheInstancePreloadsTheLibrariesAndSizesItsBuffersNewOrOld) {
  const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
  const std::string buffers =
      std::to_string(SharedBuffersMegabytes(static_cast<unsigned long long>(pages) * pageSize)) + "MB";
  const std::string settings = SocketFolder() + "/data/postgresql.conf";
  ASSERT_EQ(RunSetupProgram("MsdeControl", {"1"}).errors, "");
  EXPECT_EQ(Query("SHOW shared_preload_libraries"), "plpgsql,citext,pgcrypto,pg_trgm,unaccent");
  EXPECT_EQ(Query("SHOW shared_buffers"), buffers);

  // As an older version left it: no tuning file, postgresql.conf without its include.
  ASSERT_EQ(RunSetupProgram("MsdeControl", {"-1"}).errors, "");
  fs::remove(SocketFolder() + "/data/hirobe.conf");
  std::string text = ReadText(settings);
  const std::string include = "include_if_exists = 'hirobe.conf'\n";
  ASSERT_NE(text.find(include), std::string::npos) << text;
  text.erase(text.find(include), include.size());
  std::ofstream(settings, std::ios::trunc) << text;
  ASSERT_EQ(RunSetupProgram("MsdeControl", {"1"}).errors, "");
  EXPECT_EQ(Query("SHOW shared_preload_libraries"), "plpgsql,citext,pgcrypto,pg_trgm,unaccent");
  EXPECT_EQ(Query("SHOW shared_buffers"), buffers);
  // Started again: the include is not repeated.
  ASSERT_EQ(RunSetupProgram("MsdeControl", {"1"}).errors, "");
  text = ReadText(settings);
  EXPECT_EQ(text.find(include), text.rfind(include));
}

// An eighth of the machine's memory, between PostgreSQL's default and 512 MB.
TEST(SharedBuffersTest, AnEighthOfTheMemoryBetween128And512Megabytes) {
  constexpr unsigned long long kMegabyte = 1024ULL * 1024ULL;
  const std::pair<unsigned long long, int> cases[] = {
      {0, 128},
      {512 * kMegabyte, 128},
      {1024 * kMegabyte, 128},
      {2048 * kMegabyte, 256},
      {3000 * kMegabyte, 375},
      {4096 * kMegabyte, 512},
      {65536 * kMegabyte, 512},
  };
  for (const auto& [memory, megabytes] : cases) EXPECT_EQ(SharedBuffersMegabytes(memory), megabytes) << memory;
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
