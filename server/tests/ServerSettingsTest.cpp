// The server's settings store: defaults of a fresh installation, the values
// clamped on write and read, scrambled passwords, and the list and text
// files of the program folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>

#include "MailTestSupport.h"
#include "registry/Registry.h"
#include "server/engine/ServerSettings.h"
#include "testing/RegistryScope.h"

namespace {

// settings_ stands on a folder that does not exist, so the tests of registry values need no
// program folder. The tests of files build a second store on folder_ or call the static functions
// with a path.
class ServerSettingsTest : public ::testing::Test {
 protected:
  // The content is written in binary mode, so "\r" and "\n" reach the loader as given, and the
  // temporary stream closes the file before it is loaded. The list starts with an entry that no
  // case expects: a load that appended instead of replacing would show.
  std::vector<std::string> ListOf(const std::string& content) {
    std::ofstream(folder_.path() + "/list.dat", std::ios::binary) << content;
    std::vector<std::string> list{"left over"};
    CServerSettings::LoadListFile(folder_.path() + "/list.dat", list);
    return list;
  }

  TemporaryFolder folder_;
  RegistryScope registry_;
  // The store drops the trailing slash: GetProgramFolder is expected to give "/nowhere/server".
  CServerSettings settings_{"/nowhere/server/"};
};

TEST_F(ServerSettingsTest, FreshInstallationGivesTheDefaults) {
  struct Case {
    const char* name;
    // Takes a pointer to a const member function; calling it with the settings object runs that
    // getter, so one loop covers the whole table.
    std::function<int(const CServerSettings&)> get;
    int expected;
  };
  const Case cases[] = {
      {"Server timeout", &CServerSettings::GetServerTimeout, 30},
      {"SMTP port", &CServerSettings::GetSmtpPort, 25},
      {"Authentification Method", &CServerSettings::GetAuthMethod, 0},
      {"Delete Project Emails", &CServerSettings::GetDeleteProjectEmails, 1},
      {"Delete Non-Project Emails", &CServerSettings::GetDeleteNonProjectEmails, 1},
      {"Delete Corrupted Emails", &CServerSettings::GetDeleteCorruptedEmails, 1},
      {"Write Non-Project Emails to Inbox", &CServerSettings::GetWriteNonProjectEmailsToInbox, 1},
      {"Spam Filter Emails Enabled", &CServerSettings::GetSpamFilterEmailsEnabled, 1},
      {"Spam Filter Keywords Enabled", &CServerSettings::GetSpamFilterKeywordsEnabled, 1},
      {"Delete Spam Emails", &CServerSettings::GetDeleteSpamEmails, 1},
      {"Delete Spam", &CServerSettings::GetDeleteSpam, 1},
      {"Inbox Sender Limit", &CServerSettings::GetInboxSenderLimit, 25},
      {"Reparsing Enabled", &CServerSettings::GetReparsingEnabled, 1},
      {"Reparsing by names", &CServerSettings::GetReparsingByNames, 1},
      {"AutoReplyEnabled (session)", &CServerSettings::IsAutoReplyOn, 1},
      // One default for both readers: the page shows what the session does.
      {"AutoReplyEnabled (page)", &CServerSettings::GetAutoReplyEnabled, 1},
      {"Error Reporting Enabled", &CServerSettings::GetErrorReportingEnabled, 0},
      {"Keep Log Files", &CServerSettings::GetKeepLogFiles, 7},
      {"SMTP timeout", &CServerSettings::GetSmtpTimeout, 30},
      {"AutoScrolll", &CServerSettings::GetAutoScroll, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(c.get(settings_), c.expected) << c.name;
  EXPECT_EQ(settings_.GetSmtpServer(), "");
  EXPECT_EQ(settings_.GetProgramFolder(), "/nowhere/server");
}

// A value out of range falls back to the default, not to the nearest bound: method 6 reads as 0,
// though 5 is still accepted. In the same way 0 days of logs read as 7 and port 0 as 25.
TEST_F(ServerSettingsTest, ValuesAreClampedAsStoredAndRead) {
  settings_.SetKeepLogFiles(0);
  settings_.SetSmtpPort(0);
  settings_.SetAuthMethod(6);
  EXPECT_EQ(settings_.GetKeepLogFiles(), 7);
  EXPECT_EQ(settings_.GetSmtpPort(), 25);
  EXPECT_EQ(settings_.GetAuthMethod(), 0);
  settings_.SetAuthMethod(5);
  EXPECT_EQ(settings_.GetAuthMethod(), 5);
  // Written with the page's setter and read with the session's getter, so the two have to share
  // one stored value.
  settings_.SetAutoReplyEnabled(0);
  EXPECT_EQ(settings_.IsAutoReplyOn(), 0);
}

// Here the nearest bound is used, unlike the port and the method: 0 and -5 give 1, and 10081 gives
// 10080, which is 7 * 24 * 60 minutes. The function is static, so the test needs neither the
// fixture nor a registry.
TEST(ServerTimeoutTest, IsBroughtIntoThePagesRangeOfOneMinuteToAWeek) {
  struct Case {
    int stored;
    int used;
  };
  const Case cases[] = {
      {std::numeric_limits<int>::min(), 1},     {-5, 1}, {0, 1}, {1, 1}, {30, 30}, {10080, 10080}, {10081, 10080},
      {std::numeric_limits<int>::max(), 10080},
  };
  for (const Case& c : cases) EXPECT_EQ(CServerSettings::ServerTimeoutInRange(c.stored), c.used) << c.stored;
}

TEST_F(ServerSettingsTest, PasswordsAreStoredScrambled) {
  settings_.SetSmtpPassword("s3cret pass");
  EXPECT_EQ(settings_.GetSmtpPassword(), "s3cret pass");
  // The raw value is read past the store, since the getter would give the clear text back whether
  // or not it was scrambled.
  auto key = registry::Key::Open(registry::Root::CurrentUser, "Software\\Zelt Software\\KVServer\\General Settings");
  ASSERT_TRUE(key);
  EXPECT_EQ(key->GetString("SMTP password")->find("s3cret"), std::string::npos);
  settings_.SetDbPassword("db pass");
  EXPECT_EQ(settings_.GetDbPassword(), "db pass");
  // An empty password has to come back empty as well: that is how a password is cleared.
  settings_.SetSmtpPassword("");
  EXPECT_EQ(settings_.GetSmtpPassword(), "");
}

// ReadSmtpPassword keeps two cases apart that GetSmtpPassword gives as the same empty text:
// nothing stored, and a stored value that cannot be unscrambled (nullopt). A character takes four
// hexadecimal digits, so "pw" is stored as eight, "secret" has a wrong length, and "zzzzzzzz" has
// a right length but wrong digits.
TEST_F(ServerSettingsTest, AStoredSmtpPasswordThatIsNotScrambledIsToldFromAnEmptyOne) {
  struct Case {
    std::string stored;
    std::optional<std::string> read;
  };
  // "pw": 'p' 0x70 ^ 0x5A3C = 0x5A4C, 'w' 0x77 ^ 0x5A3D = 0x5A4A.
  const Case cases[] = {
      {"", std::string()},
      {"5a4c5a4a", std::string("pw")},
      {"secret", std::nullopt},    // typed by hand: six characters
      {"zzzzzzzz", std::nullopt},  // not hexadecimal
  };
  // The test stores no setting through the store first, so the key is created here; the values
  // then go in unscrambled, as an edit by hand would leave them.
  auto key = registry::Key::Create(registry::Root::CurrentUser, "Software\\Zelt Software\\KVServer\\General Settings");
  for (const Case& c : cases) {
    key.SetString("SMTP password", c.stored);
    EXPECT_EQ(settings_.ReadSmtpPassword(), c.read) << c.stored;
    EXPECT_EQ(settings_.GetSmtpPassword(), c.read.value_or("")) << c.stored;
  }
}

// A server name of 300 characters is read as empty rather than cut short, which could name another
// host. The database name stored beside it is still read.
TEST_F(ServerSettingsTest, ConnectionValueTooLongReadsEmpty) {
  settings_.SetDbServer(std::string(300, 's'));
  settings_.SetDbName("hirobe");
  EXPECT_EQ(settings_.GetDbServer(), "");
  EXPECT_EQ(settings_.GetDbName(), "hirobe");
}

TEST_F(ServerSettingsTest, ListFilesGiveUpperCasedTrimmedEntries) {
  struct Case {
    const char* label;
    std::string content;
    std::vector<std::string> expected;
  };
  // Blank lines give no entry and blanks inside an entry stay, but duplicates are kept: "  foo"
  // and "Foo" both become "FOO" and are both listed.
  const Case cases[] = {
      {"blanks, empty line, no final line break", "  foo\r\n\r\nFoo", {"FOO", "FOO"}},
      {"suffix entries and addresses", "*@Spam.example\njohn@x.COM\n", {"*@SPAM.EXAMPLE", "JOHN@X.COM"}},
      {"tabs and carriage returns", "\t a b \t\r\r\n", {"A B"}},
      {"empty file", "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ListOf(c.content), c.expected) << c.label;
  // A long line is split, not dropped: in pieces of 999 characters, 999 + 999 + 502 = 2500 gives
  // the three entries.
  EXPECT_EQ(ListOf(std::string(2500, 'w') + "\r\n").size(), 3u) << "a line longer than 999 characters";
  // A missing file empties the list too, so entries of an earlier load do not live on.
  std::vector<std::string> list{"left over"};
  CServerSettings::LoadListFile(folder_.path() + "/missing.dat", list);
  EXPECT_TRUE(list.empty());
}

TEST_F(ServerSettingsTest, TextFilesAreReadAndReplacedWhole) {
  CServerSettings settings(folder_.path());
  EXPECT_EQ(settings.GetAutoReplyText(), "");
  EXPECT_EQ(settings.SetAutoReplyText("Thank you.\r\nLine two"), 0);
  EXPECT_EQ(settings.GetAutoReplyText(), "Thank you.\r\nLine two");
  // The length 12 counts the zero byte (6 + 1 + 5); without it the string would end at "before"
  // and the test would prove nothing. Reading stops at the zero byte. The write functions return 0
  // for success and 1 for failure.
  EXPECT_EQ(CServerSettings::WriteTextFile(folder_.path(), "zero.dat", std::string("before\0after", 12)), 0);
  EXPECT_EQ(CServerSettings::ReadTextFile(folder_.path(), "zero.dat"), "before");
  EXPECT_EQ(CServerSettings::WriteTextFile(folder_.path() + "/no such folder", "x.dat", "text"), 1);
  // The exact list also shows that the writes, the failed one included, left no other file in the
  // folder.
  EXPECT_EQ(FilesIn(folder_.path()), (std::vector<std::string>{"Responce.dat", "zero.dat"}));
}

// A folder in a file's place is read as nothing and is not replaced.
TEST_F(ServerSettingsTest, FolderInAFilesPlaceReadsEmptyAndIsNotWritten) {
  std::filesystem::create_directory(folder_.path() + "/Responce.dat");
  CServerSettings settings(folder_.path());
  EXPECT_EQ(settings.GetAutoReplyText(), "");
  EXPECT_EQ(settings.SetAutoReplyText("Thank you."), 1);
  EXPECT_TRUE(std::filesystem::is_directory(folder_.path() + "/Responce.dat"));
  EXPECT_TRUE(CServerSettings::ReadListLines(folder_.path() + "/Responce.dat").empty());
  EXPECT_EQ(FilesIn(folder_.path()), std::vector<std::string>{"Responce.dat"}) << "no temporary file left";
}

}  // namespace
