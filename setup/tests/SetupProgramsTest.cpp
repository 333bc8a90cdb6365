// The setup programs run as the installer runs them, against a private
// registry and the test database cluster.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "SetupProgram.h"
#include "common/RegistrySettings.h"
#include "common/SettingsNames.h"
#include "db/PgHandles.h"
#include "db/testing/TestCluster.h"
#include "db/testing/TestDatabase.h"
#include "testing/EnvironmentScope.h"
#include "testing/RefusedRegistryFile.h"
#include "testing/RegistryScope.h"

namespace {

class SetupProgramsTest : public ::testing::Test {
 protected:
  std::optional<std::string> String(const char* key, const char* name) {
    auto opened = registry::Key::Open(registry::Root::CurrentUser, key);
    return opened ? opened->GetString(name) : std::nullopt;
  }
  std::optional<std::uint32_t> Dword(const char* key, const char* name) {
    auto opened = registry::Key::Open(registry::Root::CurrentUser, key);
    return opened ? opened->GetDword(name) : std::nullopt;
  }
  RegistryScope registry_;
  const std::string& folder_ = registry_.folder().path();
};

TEST_F(SetupProgramsTest, DbSettingsWritesTheConnectionAndTheRememberedLogon) {
  CRegistrySettings(settings::kKeyDatabase).SetTimeout(12);
  ProgramResult run = RunSetupProgram("DbSettings", {"/var/run/kv;Hirobe;sa;-;0;Ann;-"}, "db secret\nuser secret\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.errors, "");
  CRegistrySettings store(settings::kKeyDatabase);
  EXPECT_STREQ(store.GetString(settings::kSqlServer), "/var/run/kv");
  EXPECT_STREQ(store.GetString(settings::kDatabase), "Hirobe");
  EXPECT_STREQ(store.GetString(settings::kLoginSql), "sa");
  EXPECT_EQ(store.GetSqlPwd(), Bstr("db secret"));
  EXPECT_EQ(store.GetDword(settings::kAuthentication), 0u);
  EXPECT_STREQ(store.GetString(settings::kCurrentUser), "Ann");
  EXPECT_EQ(store.GetCurrentPwd(), Bstr("user secret"));
  EXPECT_EQ(store.GetDword(settings::kRemember), 1u);
  EXPECT_EQ(store.GetDword(settings::kFirst), 1u);
  EXPECT_EQ(store.GetTimeout(), 12);  // values it does not write stay
  EXPECT_EQ(String(settings::kKeyDatabase, settings::kSqlPwd)->find("db secret"), std::string::npos);

  // A blank sixth field leaves the remembered logon alone; a word is authentication 0.
  run = RunSetupProgram("DbSettings", {"other;Db2; ; ;1; ; "});
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(store.GetDword(settings::kAuthentication), 1u);
  EXPECT_EQ(store.GetSqlPwd(), Bstr(""));
  EXPECT_STREQ(store.GetString(settings::kCurrentUser), "Ann");
}

// Input that is refused writes nothing, and the exit status says so.
TEST_F(SetupProgramsTest, DbSettingsRefusesWrongInput) {
  ProgramResult run = RunSetupProgram("DbSettings", {"a;b;c"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.errors, "Database installation ...: Not valid number of parameters\n");
  EXPECT_TRUE(registry::Key::Open(registry::Root::CurrentUser, settings::kKeyDatabase).has_value());
  EXPECT_FALSE(String(settings::kKeyDatabase, settings::kSqlServer).has_value());

  run = RunSetupProgram("DbSettings", {"srv;Db;sa;plain-password;0; ; "});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.errors.find("is not taken from the command line"), std::string::npos) << run.errors;
  EXPECT_FALSE(String(settings::kKeyDatabase, settings::kSqlPwd).has_value());
}

// Testers' report: with a registry file the store refuses, DbSettings wrote
// nothing, said nothing and ended with 0.
TEST_F(SetupProgramsTest, DbSettingsReportsARefusedRegistryFileAndFails) {
  for (const RefusedRegistryFile& file : RefusedRegistryFiles(registry_.path())) {
    SCOPED_TRACE(file.label);
    file.make();
    ProgramResult run = RunSetupProgram("DbSettings", {"srv;Db;sa; ;0; ; "});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors, "Database installation ...: " + file.problem + "\n");
  }
}

TEST_F(SetupProgramsTest, MachineNameRecordsTheComputerName) {
  EXPECT_EQ(RunSetupProgram("MachineName", {"ignored"}).exitCode, 0);
  char name[256] = {};
  gethostname(name, sizeof name - 1);
  EXPECT_EQ(String(settings::kKeyEnvironment, settings::kComputerName), std::string(name));
}

// DbAttach makes databases of its own on the test cluster; each test's are
// dropped at its end, with the ones kept under another name.
class DbAttachTest : public SetupProgramsTest {
 protected:
  void SetUp() override {
    SetupProgramsTest::SetUp();
    name_ = TestCluster::UniqueDatabaseName();
  }
  void TearDown() override {
    for (const std::string& database : DatabasesNamed(name_)) cluster_.DropDatabase(database);
    SetupProgramsTest::TearDown();
  }

  // The name and every name kept by a replacement ("<name>_<time>").
  std::vector<std::string> DatabasesNamed(const std::string& name) {
    std::vector<std::string> names;
    PgConnectionPtr connection = cluster_.Connect("postgres");
    const char* values[] = {name.c_str()};
    PgResultPtr result(PQexecParams(connection.get(),
                                    "SELECT datname FROM pg_database WHERE datname = $1 OR "
                                    "left(datname, length($1) + 1) = $1 || '_' ORDER BY datname",
                                    1, nullptr, values, nullptr, nullptr, 0));
    for (int row = 0; row < PQntuples(result.get()); ++row) names.emplace_back(PQgetvalue(result.get(), row, 0));
    return names;
  }

  std::string Query(const std::string& database, const std::string& sql) {
    PgConnectionPtr connection = cluster_.Connect(database);
    PgResultPtr result(PQexec(connection.get(), sql.c_str()));
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK)
      return std::string("error: ") + PQerrorMessage(connection.get());
    return PQntuples(result.get()) ? PQgetvalue(result.get(), 0, 0) : "<no row>";
  }

  ProgramResult Attach(const std::string& input = "", const std::string& server = "") {
    std::string fields = (server.empty() ? cluster_.host() + "," + cluster_.port() : server) + "; ; ;" + name_ +
                         ";data.mdf;data.ldf;" + folder_ + "/attach.log;1";
    return RunSetupProgram("DbAttach", {fields}, input);
  }

  // DbAttach with an SQL login; peer authentication lets the test's user in
  // as that role without a password.
  ProgramResult AttachAs(const std::string& login, const std::string& input) {
    return RunSetupProgram("DbAttach",
                           {cluster_.host() + "," + cluster_.port() + ";" + login + "; ;" + name_ +
                            ";data.mdf;data.ldf;" + folder_ + "/attach.log;0"},
                           input);
  }

  std::string Log() {
    std::ifstream file(folder_ + "/attach.log");
    return std::string(std::istreambuf_iterator<char>(file), {});
  }

  EnvironmentScope adminPassword_{"KV_ADMIN_PASSWORD", std::string("first secret")};
  TestCluster cluster_;
  std::string name_;
};

TEST_F(DbAttachTest, MakesTheDatabaseWithItsFirstAdministrator) {
  ProgramResult run = Attach();
  EXPECT_EQ(run.exitCode, 0);
  ASSERT_EQ(run.errors, "");
  EXPECT_EQ(Dword(settings::kKeyEnvironment, settings::kResultInstallDatabase), 1u);
  EXPECT_NE(Log().find("InstallShield - KV3.0 ZQ - Function Dbattach()"), std::string::npos) << Log();
  EXPECT_NE(Log().find("Dbattach () - OK"), std::string::npos) << Log();
  EXPECT_GT(std::stoi(Query(name_, "SELECT count(*) FROM master_skill")), 1000);  // the seed data
  EXPECT_EQ(Query(name_, "SELECT login || ':' || access_level FROM app_user"), "admin:0");
  EXPECT_EQ(Query(name_, "SELECT password_hash = crypt('first secret', password_hash) FROM app_user"), "t");
  EXPECT_EQ(Query(name_, "SELECT position('first secret' in password_hash) FROM app_user"), "0");
}

TEST_F(DbAttachTest, AnExistingDatabaseIsReplacedOnlyWhenTheUserSaysYes) {
  ASSERT_EQ(Attach().errors, "");
  ASSERT_EQ(Query(name_, "INSERT INTO client (name) VALUES ('Kept Inc') RETURNING name"), "Kept Inc");

  // No: the database stays as it is, and the job counts as done.
  CRegistrySettings(settings::kKeyEnvironment).SetDword(7, settings::kResultInstallDatabase);
  ProgramResult run = Attach("n\n");
  EXPECT_NE(
      run.errors.find("Database " + name_ + " exists.\nWould you like to keep the old database under a new name (" +
                      name_ + "_<date>_<time>) and install a new one?"),
      std::string::npos)
      << run.errors;
  EXPECT_EQ(Dword(settings::kKeyEnvironment, settings::kResultInstallDatabase), 1u);
  EXPECT_EQ(DatabasesNamed(name_), std::vector<std::string>{name_});
  EXPECT_EQ(Query(name_, "SELECT name FROM client"), "Kept Inc");

  // Yes: the old one is kept, with its data, under a new name; the new one is fresh.
  run = Attach("yes\n");
  EXPECT_EQ(Dword(settings::kKeyEnvironment, settings::kResultInstallDatabase), 1u);
  std::vector<std::string> names = DatabasesNamed(name_);
  ASSERT_EQ(names.size(), 2u) << run.errors;
  EXPECT_EQ(Query(names[1], "SELECT name FROM client"), "Kept Inc");
  EXPECT_EQ(Query(name_, "SELECT count(*) FROM client"), "0");
  EXPECT_EQ(Query(name_, "SELECT count(*) FROM app_user"), "1");
}

TEST_F(DbAttachTest, FailuresLeaveTheResultAtMinusOne) {
  ProgramResult run = Attach("", "/no/such/server/folder");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.errors.rfind("Database installation ...: Code = 80004005. Source = ", 0), 0u) << run.errors;
  EXPECT_EQ(Dword(settings::kKeyEnvironment, settings::kResultInstallDatabase), 0xFFFFFFFFu);
  EXPECT_NE(Log().find("Code = 80004005"), std::string::npos) << Log();

  // The first administrator's password is never a built-in one.
  EnvironmentScope noPassword("KV_ADMIN_PASSWORD", std::nullopt);
  run = Attach("");
  EXPECT_NE(run.errors.find("The first administrator needs a password"), std::string::npos) << run.errors;
  EXPECT_EQ(Dword(settings::kKeyEnvironment, settings::kResultInstallDatabase), 0xFFFFFFFFu);
  EXPECT_TRUE(DatabasesNamed(name_).empty());

  std::filesystem::remove(folder_ + "/attach.log");
  run = RunSetupProgram("DbAttach", {"a;b;c"});
  EXPECT_EQ(run.errors, "Database installation ...: Not valid number of parameters\n");
  EXPECT_FALSE(std::filesystem::exists(folder_ + "/attach.log"));
}

// A login that may create databases, and owns the one of the name, may not
// install the schema: it is refused before the question, the renaming and
// the creation, whether the name is taken or not. The database keeps its
// name and rows, no other is made, and the result says the job failed.
TEST_F(DbAttachTest, ALoginThatMayNotInstallIsRefusedBeforeAnythingChanges) {
  for (const bool owned : {true, false}) {
    SCOPED_TRACE(owned ? "the login owns the database of the name" : "no database has the name");
    if (owned) {
      CreateDatabase(cluster_.Connect("postgres", TestCluster::kCreatorRole).get(), name_);
      PgConnectionPtr own = cluster_.Connect(name_, TestCluster::kCreatorRole);
      PgResultPtr made(PQexec(own.get(), "CREATE TABLE kept (name text); INSERT INTO kept VALUES ('Kept Inc')"));
      ASSERT_EQ(PQresultStatus(made.get()), PGRES_COMMAND_OK) << PQerrorMessage(own.get());
    }
    CRegistrySettings(settings::kKeyEnvironment).SetDword(1, settings::kResultInstallDatabase);

    ProgramResult run = AttachAs(TestCluster::kCreatorRole, "yes\n");

    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.errors.find("Would you like"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("only a superuser of the database server can install or upgrade the database"),
              std::string::npos)
        << run.errors;
    EXPECT_EQ(Dword(settings::kKeyEnvironment, settings::kResultInstallDatabase), 0xFFFFFFFFu);
    EXPECT_NE(Log().find("only a superuser"), std::string::npos) << Log();
    EXPECT_EQ(Log().find("Dbattach () - OK"), std::string::npos) << Log();
    if (owned) {
      EXPECT_EQ(DatabasesNamed(name_), std::vector<std::string>{name_});
      EXPECT_EQ(Query(name_, "SELECT name FROM kept"), "Kept Inc");
      EXPECT_EQ(Query(name_, "SELECT count(*) FROM pg_class WHERE relnamespace = 'public'::regnamespace"), "1");
      cluster_.DropDatabase(name_);
    } else {
      EXPECT_TRUE(DatabasesNamed(name_).empty());
    }
  }
}

// The log path comes from the command line and DbAttach often runs as root:
// nothing is removed before the whole line is checked, and only the
// caller's own previous log ever is.
TEST_F(DbAttachTest, TheLogPathIsCheckedBeforeAnyFileIsTouched) {
  const std::string logPath = folder_ + "/attach.log";
  std::ofstream(logPath) << "last run\n";
  ProgramResult run = RunSetupProgram(
      "DbAttach", {cluster_.host() + "; ;plain-password;" + name_ + ";data.mdf;data.ldf;" + logPath + ";0"});
  EXPECT_NE(run.errors.find("is not taken from the command line"), std::string::npos) << run.errors;
  EXPECT_EQ(Log(), "last run\n");
  EXPECT_TRUE(DatabasesNamed(name_).empty());

  // A link in the log's place is refused and left as it is; the job goes on.
  std::filesystem::remove(logPath);
  std::ofstream(folder_ + "/precious") << "keep\n";
  std::filesystem::create_symlink(folder_ + "/precious", logPath);
  run = Attach();
  EXPECT_EQ(run.errors,
            "Database installation ...: The log file " + logPath + " is not written: it is a symbolic link.\n");
  EXPECT_EQ(Dword(settings::kKeyEnvironment, settings::kResultInstallDatabase), 1u);
  EXPECT_TRUE(std::filesystem::is_symlink(logPath));
  EXPECT_EQ(Log(), "keep\n");

  // The previous log gives way to a new one that only its owner can read.
  std::filesystem::remove(logPath);
  std::ofstream(logPath) << "last run\n";
  std::filesystem::permissions(logPath, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                            std::filesystem::perms::group_read | std::filesystem::perms::others_read);
  run = Attach("n\n");  // the database exists by now: keep it
  EXPECT_EQ(Log().find("last run"), std::string::npos) << Log();
  EXPECT_NE(Log().find("Dbattach () - OK"), std::string::npos) << Log();
  EXPECT_EQ(std::filesystem::status(logPath).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace
