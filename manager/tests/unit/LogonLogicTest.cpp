// The logon's plain rules: the countdown, the registry values the logon
// dialog reads and writes, the server history file, the start-up's removal of
// stored layouts and the failure text of a shared collection.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "common/RegistrySettings.h"
#include "common/SettingsNames.h"
#include "manager/controls/SharedCollections.h"
#include "manager/shell/LoginSettings.h"
#include "manager/shell/LogonCountdown.h"
#include "manager/shell/ManagerApp.h"
#include "manager/shell/ServerListFile.h"
#include "registry/Registry.h"
#include "testing/RegistryScope.h"

namespace {

using std::chrono::milliseconds;

// Reads a whole file; one that cannot be opened gives an empty text and not an error.
std::string FileText(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

registry::Key DatabaseKey() { return registry::Key::Create(registry::Root::CurrentUser, settings::kKeyDatabase); }

// Elapsed time is cut to whole seconds: with 30 allowed, 999 ms leaves 30 and 1000 ms leaves 29.
// Past the end the result stays at 0 and does not go negative, as 5 s after 600000 ms shows.
TEST(LogonCountdownTest, CountsWholeSecondsDownToZeroAndStaysThere) {
  struct Case {
    int timeout;
    int elapsedMs;
    int remaining;
  };
  const Case cases[] = {
      {30, 0, 30},    {30, 999, 30}, {30, 1000, 29}, {30, 1999, 29}, {30, 29999, 1},
      {30, 30000, 0}, {5, 7000, 0},  {5, 600000, 0}, {0, 0, 0},
  };
  // The start is handed in along with the moment asked about, so ten minutes can be tested without
  // waiting.
  const auto start = std::chrono::steady_clock::now();
  for (const auto& c : cases)
    EXPECT_EQ(CLogonCountdown(c.timeout, start).Remaining(start + milliseconds(c.elapsedMs)), c.remaining)
        << c.timeout << " s after " << c.elapsedMs << " ms";
  EXPECT_EQ(CLogonCountdown::Text(17), "Waiting for server response (17 sec)");
}

// The test framework builds a new fixture for each test, so each gets its own registry scope and
// stored values are not meant to carry over.
class LoginSettingsTest : public ::testing::Test {
 protected:
  RegistryScope registry_;
};

TEST_F(LoginSettingsTest, TheFirstRunProposesAdminWithAnEmptyPasswordAndRememberOn) {
  // Values a setup program left behind do not matter before the first logon.
  DatabaseKey().SetString(settings::kCurrentUser, "someone");
  CRegistrySettings(settings::kKeyDatabase).SetCurrentPwd(Bstr("old"));
  // The first pass leaves kFirst unset, the second writes 0. Both mean that no logon has happened
  // yet, so the stored user and password are ignored.
  for (bool firstWritten : {false, true}) {
    if (firstWritten) DatabaseKey().SetDword(settings::kFirst, 0);
    const LoginValues values = CLoginSettings::Read();
    EXPECT_EQ(values.login, "admin");
    EXPECT_EQ(values.password, "");
    EXPECT_TRUE(values.remember);
  }
}

TEST_F(LoginSettingsTest, ALaterRunFillsUserAndPasswordOnlyWhenRemembered) {
  DatabaseKey().SetDword(settings::kFirst, 1);
  DatabaseKey().SetString(settings::kCurrentUser, "ann");
  CRegistrySettings(settings::kKeyDatabase).SetCurrentPwd(Bstr("Secret 1"));
  // User and password are in the registry in both halves of the test; with kRemember at 0 Read
  // leaves them blank.
  DatabaseKey().SetDword(settings::kRemember, 0);
  LoginValues values = CLoginSettings::Read();
  EXPECT_FALSE(values.remember);
  EXPECT_EQ(values.login, "");
  EXPECT_EQ(values.password, "");

  DatabaseKey().SetDword(settings::kRemember, 1);
  values = CLoginSettings::Read();
  EXPECT_TRUE(values.remember);
  EXPECT_EQ(values.login, "ann");
  EXPECT_EQ(values.password, "Secret 1");
}

TEST_F(LoginSettingsTest, TheLogonKeepsTheUserAndScrambledPasswordOnlyWithRemember) {
  LoginValues values;
  values.login = "ann";
  values.password = "Secret 1";
  values.remember = true;
  // SaveLogon also sets kFirst to 1, which makes later reads use the stored values instead of the
  // admin proposal.
  CLoginSettings::SaveLogon(values);
  EXPECT_EQ(DatabaseKey().GetDword(settings::kFirst), 1u);
  EXPECT_EQ(DatabaseKey().GetDword(settings::kRemember), 1u);
  EXPECT_EQ(DatabaseKey().GetString(settings::kCurrentUser), "ann");
  const auto stored = DatabaseKey().GetString(settings::kCurrentPwd);
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->find("Secret 1"), std::string::npos) << "stored in the clear";
  EXPECT_EQ(CRegistrySettings(settings::kKeyDatabase).GetCurrentPwd(), Bstr("Secret 1"));

  // Saving without remember has to delete what the earlier save stored, not just skip writing it.
  // The registry file's text is searched too, so not even the value's name may remain.
  values.remember = false;
  CLoginSettings::SaveLogon(values);
  EXPECT_EQ(DatabaseKey().GetDword(settings::kRemember), 0u);
  EXPECT_FALSE(DatabaseKey().GetString(settings::kCurrentPwd).has_value());
  EXPECT_FALSE(DatabaseKey().GetString(settings::kCurrentUser).has_value());
  EXPECT_EQ(FileText(registry::RegistryPath()).find("CurrentPwd"), std::string::npos);
}

TEST_F(LoginSettingsTest, TheConnectionSettingsRoundTripAndAnOddTimeoutReadsAsThirty) {
  LoginValues values;
  values.server = "db.example,5433";
  values.database = "kv";
  values.sqlLogin = "sa";
  values.sqlPassword = "p w";
  values.timeout = 12;
  values.commandTimeout = 90;
  values.authentication = 1;
  values.login = "ann";
  values.password = "Secret 1";
  // SaveConnection does not write the logon password held in the same record. The SQL password is
  // stored in a changed form but reads back whole.
  CLoginSettings::SaveConnection(values);
  EXPECT_FALSE(DatabaseKey().GetString(settings::kCurrentPwd).has_value()) << "not a logon";
  EXPECT_NE(DatabaseKey().GetString(settings::kSqlPwd), "p w");
  const LoginValues read = CLoginSettings::Read();
  EXPECT_EQ(read.server, "db.example,5433");
  EXPECT_EQ(read.database, "kv");
  EXPECT_EQ(read.sqlLogin, "sa");
  EXPECT_EQ(read.sqlPassword, "p w");
  EXPECT_EQ(read.timeout, 12);
  EXPECT_EQ(read.commandTimeout, 90);
  EXPECT_EQ(DatabaseKey().GetDword(settings::kCommandTimeout), 90u);
  EXPECT_EQ(read.authentication, 1);

  // These three come back as 30, whereas the 12 above was kept.
  for (int timeout : {0, 51, 300}) {
    values.timeout = timeout;
    CLoginSettings::SaveConnection(values);
    EXPECT_EQ(CLoginSettings::Read().timeout, 30) << timeout;
  }
}

TEST_F(LoginSettingsTest, TheStartRemovesOnlyTheSettingsSubkeysNamingBcg) {
  const std::string settingsKey = settings::kKeySettings;
  // A name must contain BCG in capitals, at its start or further in: Workspace-BCGP goes, bcgLower
  // stays.
  for (const char* name : {"BCGToolBar-59392", "Workspace-BCGP", "bcgLower", "Other"})
    registry::Key::Create(registry::Root::CurrentUser, settingsKey + "\\" + name).SetDword("x", 1);
  registry::Key::Create(registry::Root::CurrentUser, settings::kKeyOptions).SetDword("Type", 2);
  CManagerApp::RemoveStoredLayouts();
  auto names = registry::Key::Create(registry::Root::CurrentUser, settingsKey).SubKeyNames();
  // Sorted so that the test does not rest on the registry's order; capitals come before small
  // letters, hence Other first.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Other", "bcgLower"}));
  EXPECT_EQ(registry::Key::Create(registry::Root::CurrentUser, settings::kKeyOptions).GetDword("Type"), 2u);
}

TEST_F(LoginSettingsTest, AFirstNamesCollectionThatCannotBeCreatedNamesItsLine) {
  // Nothing is registered in this registry.
  const auto failure = CreateSharedCollections();
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->position, 0);
  EXPECT_EQ(failure->text,
            "Failed function CreateInstance(__uuidof(FirstNamesObj)). Reinstall application. File: Manager, line 367.");
  ReleaseSharedCollections();
}

class ServerListFileTest : public ::testing::Test {
 protected:
  // scope_ must be declared before path_, whose initializer asks it for the folder.
  RegistryScope scope_;
  std::string path_ = scope_.folder().Join("SqlServerList.dat");
};

TEST_F(ServerListFileTest, StoresTheListAndTheTypedServerWhenTheListLacksIt) {
  struct Case {
    std::vector<std::string> list;
    std::string typed;
    std::string file;
  };
  // The typed server is compared without regard to case, so BETA adds nothing to a list with beta,
  // and an empty one adds nothing either. Duplicates already in the list are written as they are.
  const Case cases[] = {
      {{"alpha", "beta"}, "beta", "alpha\nbeta\n"},           {{"alpha", "beta"}, "BETA", "alpha\nbeta\n"},
      {{"alpha", "beta"}, "gamma", "alpha\nbeta\ngamma\n"},   {{"alpha", "beta"}, "", "alpha\nbeta\n"},
      {{}, "/run/postgresql,5432", "/run/postgresql,5432\n"}, {{"a", "a"}, "b", "a\na\nb\n"},
  };
  // Each pass saves to the same path, so the compare also shows that Save replaces the old text.
  for (const auto& c : cases) {
    ASSERT_TRUE(CServerListFile::Save(path_, c.list, c.typed));
    EXPECT_EQ(FileText(path_), c.file) << c.typed;
  }
}

TEST_F(ServerListFileTest, LoadsEveryLineWithDuplicatesAndFailsOnAMissingFile) {
  EXPECT_FALSE(CServerListFile::Load(path_).has_value());
  // The temporary stream closes at the end of the statement, so the text is written out before
  // Load opens the file.
  std::ofstream(path_) << "alpha\nbeta\nalpha\n";
  EXPECT_EQ(CServerListFile::Load(path_), (std::vector<std::string>{"alpha", "beta", "alpha"}));
  EXPECT_FALSE(CServerListFile::Save(scope_.folder().Join("missing/dir/file.dat"), {"x"}, ""));
}

TEST_F(ServerListFileTest, TheStoredServerIsSelectedOrAppendedAtTheEnd) {
  std::vector<std::string> list = {"alpha", "beta"};
  EXPECT_EQ(CServerListFile::SelectStored(list, "beta"), 1);
  EXPECT_EQ(list.size(), 2u);
  // Save would treat Beta as already listed; here it is a new entry, appended behind the two
  // others, and the index returned is that of the appended one.
  EXPECT_EQ(CServerListFile::SelectStored(list, "Beta"), 2);  // an exact match only
  EXPECT_EQ(list, (std::vector<std::string>{"alpha", "beta", "Beta"}));
  std::vector<std::string> empty;
  EXPECT_EQ(CServerListFile::SelectStored(empty, "x"), 0);
}

}  // namespace
