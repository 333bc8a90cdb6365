// The setup programs run as the installer runs them, against a private
// registry and the test database cluster.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "ProgramRun.h"
#include "common/RegistrySettings.h"
#include "common/SettingsNames.h"
#include "db/testing/TestCluster.h"
#include "db/testing/TestDatabase.h"

namespace {

class SetupProgramsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kvsetupXXXXXX";
    folder_ = mkdtemp(pattern);
    setenv("KV_REGISTRY", (folder_ + "/registry.reg").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("KV_REGISTRY");
    std::filesystem::remove_all(folder_);
  }
  std::optional<std::string> String(const char* key, const char* name) {
    auto opened = registry::Key::Open(registry::Root::CurrentUser, key);
    return opened ? opened->GetString(name) : std::nullopt;
  }
  std::optional<std::uint32_t> Dword(const char* key, const char* name) {
    auto opened = registry::Key::Open(registry::Root::CurrentUser, key);
    return opened ? opened->GetDword(name) : std::nullopt;
  }
  std::string folder_;
};

TEST_F(SetupProgramsTest, DbSettingsWritesTheConnectionAndTheRememberedLogon) {
  CRegistrySettings(settings::kKeyDatabase).SetTimeout(12);
  ProgramRun run = RunSetupProgram("DbSettings", {"/var/run/kv;Hirobe;sa;-;0;Ann;-"}, "db secret\nuser secret\n");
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

TEST_F(SetupProgramsTest, DbSettingsRefusesWrongInput) {
  ProgramRun run = RunSetupProgram("DbSettings", {"a;b;c"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.errors, "Database installation ...: Not valid number of parameters\n");
  EXPECT_TRUE(registry::Key::Open(registry::Root::CurrentUser, settings::kKeyDatabase).has_value());
  EXPECT_FALSE(String(settings::kKeyDatabase, settings::kSqlServer).has_value());

  run = RunSetupProgram("DbSettings", {"srv;Db;sa;plain-password;0; ; "});
  EXPECT_NE(run.errors.find("is not taken from the command line"), std::string::npos) << run.errors;
  EXPECT_FALSE(String(settings::kKeyDatabase, settings::kSqlPwd).has_value());
}

TEST_F(SetupProgramsTest, MachineNameRecordsTheComputerName) {
  EXPECT_EQ(RunSetupProgram("MachineName", {"ignored"}).exitCode, 0);
  char name[256] = {};
  gethostname(name, sizeof name - 1);
  EXPECT_EQ(String(settings::kKeyEnvironment, settings::kComputerName), std::string(name));
}

}  // namespace
