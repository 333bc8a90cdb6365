#include <gtest/gtest.h>

#include "manager/shell/ComponentVersions.h"
#include "testing/ChildProcess.h"
#include "testing/LibraryRegistration.h"
#include "testing/RegistryScope.h"

namespace {

// Every built library registered in a registry of the test's own, but the
// mail library.
class ComponentVersionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* library : {NLENGINEDB_PATH, KVCONVERT_PATH, NLFLOW_PATH, KVPARSING_PATH, TQODBC_PATH, TQDMO_PATH})
      RegisterLibrary(library);
  }

  RegistryScope registry_;
  CComponentVersions versions_;
};

TEST_F(ComponentVersionsTest, ListsEveryModuleAndSaysWhichAreNotInstalled) {
  EXPECT_EQ(versions_.GetList(),
            "Manager.exe  - Version 3.41. Last build on 04/01/11\r\n"
            "NLEngineDb.dll  - Version 3.20. Last build on 09/07/10\r\n"
            "KVConvert.dll  - Version 3.08. Last build on 01/05/11\r\n"
            "NLFlow.dll Version 3.41. Last build on 03/09/11\r\n"
            "KVmail.dll  - Not installed\r\n"
            "KVParsing.dll - Version 3.04. Last build on 09/22/10\r\n"
            "TQOdbc.dll  - Version 3.01. Last build on 12/08/10\r\n"
            "TQdmo.dll  - Version 3.01. Last build on 02/08/07");
}

TEST_F(ComponentVersionsTest, EachLibraryIsAskedOnItsOwn) {
  RegisterLibrary(KVMAIL_PATH);
  EXPECT_EQ(versions_.GetMailVersion(), "Version 1.1 Beta. Last build on 04/08/10");
  EXPECT_EQ(versions_.GetParsingVersion(), "Version 3.04. Last build on 09/22/10");
  EXPECT_EQ(versions_.GetOdbcVersion(), "Version 3.01. Last build on 12/08/10");
  EXPECT_EQ(versions_.GetDmoVersion(), "Version 3.01. Last build on 02/08/07");
  EXPECT_EQ(versions_.GetClientVersion(), "Version 3.41. Last build on 04/01/11");
}

// A library that is installed but whose version call fails shows "Unknown
// version" on its own line; the other lines are as before.
TEST_F(ComponentVersionsTest, AVersionCallThatFailsShowsUnknownVersionOnItsLineOnly) {
  RegisterLibrary(FAILING_VERSION_PATH);
  EXPECT_EQ(versions_.GetMailVersion(), "Unknown version");
  EXPECT_EQ(versions_.GetList(),
            "Manager.exe  - Version 3.41. Last build on 04/01/11\r\n"
            "NLEngineDb.dll  - Version 3.20. Last build on 09/07/10\r\n"
            "KVConvert.dll  - Version 3.08. Last build on 01/05/11\r\n"
            "NLFlow.dll Version 3.41. Last build on 03/09/11\r\n"
            "KVmail.dll  - Unknown version\r\n"
            "KVParsing.dll - Version 3.04. Last build on 09/22/10\r\n"
            "TQOdbc.dll  - Version 3.01. Last build on 12/08/10\r\n"
            "TQdmo.dll  - Version 3.01. Last build on 02/08/07");
}

// The ODBC browsing and server-list libraries, registered by the regsvr tool
// as run.sh registers them, answer the version list.
TEST(ComponentVersionsRegistered, ByRegsvrShowTheOdbcAndServerListVersions) {
  RegistryScope registry;
  CComponentVersions versions;
  EXPECT_EQ(versions.GetOdbcVersion(), "Not installed");
  EXPECT_EQ(versions.GetDmoVersion(), "Not installed");
  const ProgramResult result = RunProgram({REGSVR_PATH, "-s", TQODBC_PATH, TQDMO_PATH});
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  EXPECT_EQ(versions.GetOdbcVersion(), "Version 3.01. Last build on 12/08/10");
  EXPECT_EQ(versions.GetDmoVersion(), "Version 3.01. Last build on 02/08/07");
}

TEST(ComponentVersionsNames, KeepTheirTrailingBlanks) {
  CComponentVersions versions;
  EXPECT_EQ(versions.GetClientName(), "Manager.exe ");
  EXPECT_EQ(versions.GetParsingName(), "KVParsing.dll");
  EXPECT_EQ(versions.GetOdbcName(), "TQOdbc.dll ");
  EXPECT_EQ(versions.GetDmoName(), "TQdmo.dll ");
}

}  // namespace
