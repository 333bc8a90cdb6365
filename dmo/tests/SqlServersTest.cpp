/*
 * Tests TQdmo as a caller meets it: the library is registered, its classes are created by CLSID
 * and used through their interfaces. One private instance runs for the whole suite, while the
 * registry and the environment variables are set up again for each test. The variables lead Init
 * to the instance, the user's service file and the system folder, and the registry gives the
 * recorded server.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "com/Com.h"
#include "common/RegistrySettings.h"
#include "common/SettingsNames.h"
#include "dmo/TQdmo.h"
#include "setup/PrivateInstance.h"
#include "testing/EnvironmentScope.h"
#include "testing/LibraryRegistration.h"
#include "testing/RegistryScope.h"
#include "testing/TemporaryFolder.h"

namespace {

// A private instance made and started as the setup makes it, service files
// of the test's own and a server recorded in a registry of the test's own,
// in which TQdmo is registered.
class SqlServersTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TemporaryFolder("kvdmo", TemporaryFolder::Access::OthersMayRead);
    instance_ = new CPrivateInstance(folder_->Join("instance"));
    std::string why;
    // Kept in started_ before the assertion, so that TearDownTestSuite stops the instance only if
    // it did start.
    started_ = instance_->Start(&why);
    ASSERT_TRUE(started_) << why;
  }
  static void TearDownTestSuite() {
    std::string why;
    if (started_) instance_->Stop(&why);
    // The instance lives inside the folder, so it is stopped and deleted first.
    delete instance_;
    delete folder_;
  }

  void SetUp() override {
    // registry_ is a member and so exists before SetUp runs: the registration and the setting
    // below go to the test's own registry.
    RegisterLibrary(TQDMO_PATH);
    // The folder is shared by the suite, so "etc" may be there from an earlier test; that is no
    // error here, and the files are written afresh.
    std::filesystem::create_directories(folder_->Join("etc"));
    std::ofstream(folder_->Join("user.conf"))
        << "# the agency's servers\n[agency]\nhost=db.agency.example\nport=5433\ndbname=hirobe\n\n"
           "[reports]\nhost=reports.agency.example\n";
    std::ofstream(folder_->Join("etc/pg_service.conf")) << "[branch]\nhost=/srv/branch\nport=6543\n";
    CRegistrySettings(settings::kKeyDatabase).SetString("recorded.example", settings::kSqlServer);
  }

  std::vector<std::string> Names(ISqlServers& servers) {
    LONG count = 0;
    EXPECT_EQ(servers.get_Count(&count), S_OK);
    std::vector<std::string> names;
    // Positions count from 0, and an item comes back as a dispatch pointer that must be queried
    // for ISqlServer.
    for (LONG i = 0; i < count; ++i) {
      Variant item;
      EXPECT_EQ(servers.Item(Variant(i), &item), S_OK);
      auto server = QueryTo<ISqlServer>(item.pdispVal());
      Bstr name;
      server->get_Name(&name);
      names.push_back(name.str());
    }
    return names;
  }

  static TemporaryFolder* folder_;
  static CPrivateInstance* instance_;
  static bool started_;
  RegistryScope registry_;
  // The fixture object is built after SetUpTestSuite has run, so folder_ is already set when these
  // three initialisers use it.
  EnvironmentScope instanceFolder_{"KV_DATABASE_DIR", folder_->Join("instance")};
  EnvironmentScope userFile_{"PGSERVICEFILE", folder_->Join("user.conf")};
  EnvironmentScope systemFolder_{"PGSYSCONFDIR", folder_->Join("etc")};
};

TemporaryFolder* SqlServersTest::folder_ = nullptr;
CPrivateInstance* SqlServersTest::instance_ = nullptr;
bool SqlServersTest::started_ = false;

TEST_F(SqlServersTest, ListsThePrivateInstanceTheServicesAndTheRecordedServer) {
  ComPtr<ISqlServers> servers;
  ASSERT_EQ(CreateInstance(CLSID_SqlServersObj, &servers), S_OK);
  ASSERT_EQ(servers->Init(), S_OK);
  // The order is the instance, the user file's services, the system file's and the recorded
  // server. A port follows its host after a comma; "[reports]" has none and stays bare.
  const std::vector<std::string> expected = {folder_->Join("instance"), "db.agency.example,5433",
                                             "reports.agency.example", "/srv/branch,6543", "recorded.example"};
  std::vector<std::string> names = Names(*servers);
  // Must hold before the next line, which takes iterators to the fifth name.
  ASSERT_GE(names.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 5), expected);
  // What follows are the sockets of this machine's own servers.
  for (std::size_t i = expected.size(); i < names.size(); ++i)
    EXPECT_TRUE(names[i].rfind("/var/run/postgresql", 0) == 0 || names[i].rfind("/tmp", 0) == 0) << names[i];

  // A second Init lists the same servers, not each twice.
  ASSERT_EQ(servers->Init(), S_OK);
  EXPECT_EQ(Names(*servers), names);

  int test = 0;
  EXPECT_EQ(servers->Test(&test), S_OK);
  EXPECT_EQ(test, 5);
  Variant outside;
  // With n names the positions run from 0 to n - 1, so n is the first one outside.
  EXPECT_EQ(servers->Item(Variant(static_cast<LONG>(names.size())), &outside), E_INVALIDARG);
}

TEST_F(SqlServersTest, AServiceFileThatCannotBeReadFailsInitWithTheRestListed) {
  // Replaces the fixture's user file with an existing folder until the test ends.
  EnvironmentScope folderAsFile("PGSERVICEFILE", folder_->Join("etc"));
  ComPtr<ISqlServers> servers;
  ASSERT_EQ(CreateInstance(CLSID_SqlServersObj, &servers), S_OK);
  EXPECT_EQ(servers->Init(), E_FAIL);
  ComPtr<IErrorInfo> error;
  // Fetching the error takes it off the thread, so it is read once, straight after the failed
  // call.
  ASSERT_EQ(GetErrorInfo(0, error.GetAddressOf()), S_OK);
  Bstr description;
  error->GetDescription(&description);
  EXPECT_EQ(description.str(), "Cannot read the service file " + folder_->Join("etc") + ".");
  std::vector<std::string> names = Names(*servers);
  ASSERT_GE(names.size(), 3u);
  // The two services of the user file are gone; the system file's service and the recorded server
  // keep their order.
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3),
            (std::vector<std::string>{folder_->Join("instance"), "/srv/branch,6543", "recorded.example"}));
}

TEST_F(SqlServersTest, GivesItsVersion) {
  ComPtr<IDmoVersionInfo> version;
  ASSERT_EQ(CreateInstance(CLSID_DmoVersionInfoObj, &version), S_OK);
  Bstr text;
  EXPECT_EQ(version->get_Version(&text), S_OK);
  EXPECT_EQ(text.str(), "Version 3.01. Last build on 02/08/07");
}

}  // namespace
