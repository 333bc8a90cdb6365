#include <gtest/gtest.h>

#include <filesystem>

#include "sharedgui/ComponentVersions.h"
#include "testing/ChildProcess.h"
#include "testing/FileDates.h"
#include "testing/LibraryRegistration.h"
#include "testing/RegistryScope.h"
#include "testing/TemporaryFolder.h"

namespace {

std::string ProgramPath() { return std::filesystem::read_symlink("/proc/self/exe").string(); }

// The list of the test program and the built libraries, the mail library's
// line as given.
std::string ListWithMailLine(const std::string& mail) {
  return "manager_unit_test - Version 3.41. Last build on " + FileDate(ProgramPath()) + "\r\n" +
         "libNLEngineDb.so - Version 3.20. Last build on " + FileDate(NLENGINEDB_PATH) + "\r\n" +
         "libKVConvert.so - Version 3.08. Last build on " + FileDate(KVCONVERT_PATH) + "\r\n" +
         "libNLFlow.so - Version 3.41. Last build on " + FileDate(NLFLOW_PATH) + "\r\n" + mail + "\r\n" +
         "libKVParsing.so - Version 3.04. Last build on " + FileDate(KVPARSING_PATH) + "\r\n" +
         "libTQodbc.so - Version 3.01. Last build on " + FileDate(TQODBC_PATH) + "\r\n" +
         "libTQdmo.so - Version 3.01. Last build on " + FileDate(TQDMO_PATH);
}

// Every built library registered in a registry of the test's own, but the
// mail library.
class ComponentVersionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* library : {NLENGINEDB_PATH, KVCONVERT_PATH, NLFLOW_PATH, KVPARSING_PATH, TQODBC_PATH, TQDMO_PATH})
      RegisterLibrary(library);
  }

  RegistryScope registry_;
};

// Testers' report: the list named Windows files ("Manager.exe", "NLFlow.dll")
// with made-up build dates. It names the files of this installation, each
// dated by its own file.
TEST_F(ComponentVersionsTest, ListsEveryModuleByItsFileAndSaysWhichAreNotInstalled) {
  EXPECT_EQ(CComponentVersions().GetList(), ListWithMailLine("libKVmail.so - Not installed"));
}

// A library is the file registered for it, wherever it was installed, and
// its build date is that file's.
TEST_F(ComponentVersionsTest, ALibraryIsNamedAndDatedByTheFileRegisteredForIt) {
  TemporaryFolder installed("kvinstalled");
  const std::string mail = installed.Join("libKVmail.so");
  std::filesystem::copy_file(KVMAIL_PATH, mail);
  ASSERT_TRUE(SetFileDate(mail, 2024, 2, 29));
  RegisterLibrary(mail);
  const CComponentVersions versions;
  EXPECT_EQ(versions.GetMailName(), "libKVmail.so");
  EXPECT_EQ(versions.GetMailVersion(), "Version 1.1 Beta. Last build on 02/29/24");
  EXPECT_EQ(versions.GetParsingVersion(), "Version 3.04. Last build on " + FileDate(KVPARSING_PATH));
}

// The running program gives its own version text; the list dates it by the
// program's file.
TEST_F(ComponentVersionsTest, TheProgramIsNamedByItsFileWithTheVersionItGives) {
  const CComponentVersions client;
  EXPECT_EQ(client.GetClientName(), "manager_unit_test");
  EXPECT_EQ(client.GetClientVersion(), "Version 3.41. Last build on " + FileDate(ProgramPath()));
  const CComponentVersions server("Version 3.2. Last build on 09/05/10");
  EXPECT_EQ(server.GetClientVersion(), "Version 3.2. Last build on " + FileDate(ProgramPath()));
}

// A library that is installed but whose version call fails shows "Unknown
// version" on its own line; the other lines are as before.
TEST_F(ComponentVersionsTest, AVersionCallThatFailsShowsUnknownVersionOnItsLineOnly) {
  RegisterLibrary(FAILING_VERSION_PATH);
  const CComponentVersions versions;
  EXPECT_EQ(versions.GetMailVersion(), "Unknown version");
  EXPECT_EQ(versions.GetList(),
            ListWithMailLine(std::filesystem::path(FAILING_VERSION_PATH).filename().string() + " - Unknown version"));
}

// The ODBC browsing and server-list libraries, registered by the regsvr tool
// as run.sh registers them, answer the version list.
TEST(ComponentVersionsRegistered, ByRegsvrShowTheOdbcAndServerListVersions) {
  RegistryScope registry;
  EXPECT_EQ(CComponentVersions().GetOdbcVersion(), "Not installed");
  EXPECT_EQ(CComponentVersions().GetDmoVersion(), "Not installed");
  const ProgramResult result = RunProgram({REGSVR_PATH, "-s", TQODBC_PATH, TQDMO_PATH});
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  const CComponentVersions versions;
  EXPECT_EQ(versions.GetOdbcVersion(), "Version 3.01. Last build on " + FileDate(TQODBC_PATH));
  EXPECT_EQ(versions.GetDmoVersion(), "Version 3.01. Last build on " + FileDate(TQDMO_PATH));
}

// Libraries not registered here are named by the files they are built as.
TEST(ComponentVersionsNames, OfLibrariesNotRegisteredAreTheirBuiltFiles) {
  RegistryScope registry;
  const CComponentVersions versions;
  EXPECT_EQ(versions.GetEngineName(), "libNLEngineDb.so");
  EXPECT_EQ(versions.GetConvertName(), "libKVConvert.so");
  EXPECT_EQ(versions.GetFlowName(), "libNLFlow.so");
  EXPECT_EQ(versions.GetMailName(), "libKVmail.so");
  EXPECT_EQ(versions.GetParsingName(), "libKVParsing.so");
  EXPECT_EQ(versions.GetOdbcName(), "libTQodbc.so");
  EXPECT_EQ(versions.GetDmoName(), "libTQdmo.so");
}

}  // namespace
