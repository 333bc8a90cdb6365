// The update check's decisions: the version the server names, the client's
// own version, and the addresses fetched.

#include <gtest/gtest.h>

#include "manager/shell/HttpTransfer.h"
#include "manager/shell/UpdateCheck.h"

namespace {

TEST(UpdateCheckTest, LatestVersionIsTheNumberTheTextStartsWith) {
  struct Case {
    const char* text;
    int version;
  };
  // Leading blanks and a sign are accepted and reading stops at the first character that is no
  // digit, so 3.45 gives 3. A text that starts with no number gives 0, and one too large for an
  // int is held at 2147483647.
  const Case cases[] = {
      {"301", 301}, {"305\r\n", 305}, {"  342 beta", 342},         {"+7", 7}, {"-5", -5}, {"3.45", 3}, {"v305", 0},
      {"", 0},      {"abc", 0},       {"99999999999", 2147483647},
  };
  for (const Case& c : cases) EXPECT_EQ(CUpdateCheck::LatestVersion(c.text), c.version) << c.text;
}

TEST(UpdateCheckTest, InstalledVersionComesFromTheClientsVersionText) {
  struct Case {
    const char* text;
    int version;
  };
  // The digits on both sides of the dot are joined: 3.41 becomes 341 and 10.02 becomes 1002. The
  // full stop that ends the sentence and the later build date are not taken in.
  const Case cases[] = {
      {"Version 3.41. Last build on 04/01/11", 341},
      {"Version 3.5", 35},
      {"Version 10.02.", 1002},
      {"no number here", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(CUpdateCheck::VersionNumberOf(c.text), c.version) << c.text;
  // This value follows the client's own version text, so it has to be changed here whenever that
  // text gets a new version.
  EXPECT_EQ(CUpdateCheck::InstalledVersion(), 341);
}

TEST(UpdateCheckTest, OnlyANewerVersionIsAnUpdate) {
  struct Case {
    int installed;
    int latest;
    bool update;
  };
  // A latest version of 0 is what LatestVersion gives for an unreadable answer, so such an answer
  // never offers an update.
  const Case cases[] = {{341, 342, true}, {341, 341, false}, {310, 305, false}, {341, 0, false}};
  for (const Case& c : cases)
    EXPECT_EQ(CUpdateCheck::IsUpdateAvailable(c.installed, c.latest), c.update) << c.installed << " " << c.latest;
}

TEST(UpdateCheckTest, AddressesInTheUpdateFolder) {
  const std::string folder = "https://updates.example.org:8443/Product/Hirobe/";
  EXPECT_EQ(CUpdateCheck::VersionAddress(folder), "https://updates.example.org:8443/Product/Hirobe/version.txt");
  EXPECT_EQ(CUpdateCheck::PageAddress(folder, 342), "https://updates.example.org:8443/Product/Hirobe/342.txt");
  // The scheme, the port and the path are all cut away, leaving the bare host name.
  EXPECT_EQ(CUpdateCheck::HostOf(folder), "updates.example.org");
  EXPECT_EQ(CUpdateCheck::HostOf(CUpdateCheck::kUpdateFolder), "www.example.com");
}

TEST(UpdateCheckTest, DownloadedFileNamesStayInTheFolder) {
  struct Case {
    const char* path;
    const char* name;
  };
  const Case cases[] = {
      {"/Product/Hirobe/version.txt", "version.txt"},
      {"/Product/Hirobe/", "unknown.htm"},
      {"", "unknown.htm"},
      {"/a/x?y*z", "x_y_z"},
      {"/a/..", "unknown.htm"},
      {"/a/.", "unknown.htm"},
      {"/a/b\\..\\c", "b_.._c"},
      {"plain", "plain"},
  };
  // Only the part after the last slash is used. Question marks, asterisks and backslashes become
  // underscores, and a name that is missing or consists of one or two dots is replaced, so the
  // result cannot point to another folder.
  for (const Case& c : cases) EXPECT_EQ(CHttpTransfer::LocalFileName(c.path), c.name) << c.path;
}

}  // namespace
