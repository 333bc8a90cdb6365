/*
 * Checks the rules behind the option pages, the mail account and the support mails without a
 * window. Common options are tested first for their ranges, then for their way through the
 * registry and back. Display options follow the same way, with a colour fallback applied as a
 * separate step. The last two tests cover when a mail account is complete and how the support
 * texts are filled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "manager/controls/ClientHelpers.h"
#include "manager/shell/CommonOptions.h"
#include "manager/shell/DisplayOptions.h"
#include "manager/shell/FeedbackTexts.h"
#include "registry/Registry.h"
#include "testing/RegistryScope.h"

namespace {

constexpr const char* kDatabaseKey = "Software\\Zelt Software\\Manager\\Database";
constexpr const char* kOptionsKey = "Software\\Zelt Software\\Manager\\Options";

// Opens a key directly, so a test can look at stored values without going through the class that
// wrote them.
registry::Key Key(const char* path) { return registry::Key::Create(registry::Root::CurrentUser, path); }

// Both ends of each range are allowed, and a step may equal its maximum. A refusal names the field
// and the text to show. When two values are wrong, the page's order decides: with 0 days and 0
// years the answer is "yearsMax", because that field is checked before "keepDays".
TEST(CommonOptionRangesTest, EachValueKeepsItsRangeAndTheFirstOneOutsideIsRefused) {
  struct Case {
    const char* name;
    // Changes the default values for one row. A plain function pointer is enough because the
    // lambdas capture nothing.
    void (*change)(CommonOptionValues&);
    std::optional<OptionRefusal> refusal;
  };
  // The step and the maximum for years share one range and so one text.
  const std::string years = "Please enter a number between 0.1 and 100.";
  const std::vector<Case> cases = {
      {"defaults", [](CommonOptionValues&) {}, std::nullopt},
      {"half a year", [](CommonOptionValues& v) { v.stepYears = v.maxYears = 0.5; }, std::nullopt},
      {"lowest of all",
       [](CommonOptionValues& v) {
         v.stepYears = v.maxYears = 0.1;
         v.stepSalary = v.maxSalary = v.keepLogDays = 1;
       },
       std::nullopt},
      {"highest of all",
       [](CommonOptionValues& v) {
         v.stepYears = v.maxYears = 100;
         v.stepSalary = 10000;
         v.maxSalary = 1000000;
         v.keepLogDays = 3650;
       },
       std::nullopt},
      {"years step 0", [](CommonOptionValues& v) { v.stepYears = 0; }, OptionRefusal{"yearsStep", years}},
      {"years step 0.09", [](CommonOptionValues& v) { v.stepYears = 0.09; }, OptionRefusal{"yearsStep", years}},
      {"years max 100.5", [](CommonOptionValues& v) { v.maxYears = 100.5; }, OptionRefusal{"yearsMax", years}},
      {"salary step 10001", [](CommonOptionValues& v) { v.stepSalary = 10001; },
       OptionRefusal{"salaryStep", "Please enter an integer between 1 and 10000."}},
      {"salary max 0", [](CommonOptionValues& v) { v.maxSalary = 0; },
       OptionRefusal{"salaryMax", "Please enter an integer between 1 and 1000000."}},
      {"keep 0 days", [](CommonOptionValues& v) { v.keepLogDays = 0; },
       OptionRefusal{"keepDays", "Please enter an integer between 1 and 3650."}},
      {"keep 3651 days", [](CommonOptionValues& v) { v.keepLogDays = 3651; },
       OptionRefusal{"keepDays", "Please enter an integer between 1 and 3650."}},
      {"two wrong: the page's order decides",
       [](CommonOptionValues& v) {
         v.keepLogDays = 0;
         v.maxYears = 0;
       },
       OptionRefusal{"yearsMax", years}},
  };
  for (const Case& c : cases) {
    // Starts from the defaults for each row, which the first row shows to be valid, so a refusal
    // comes from that row's change.
    CommonOptionValues values;
    c.change(values);
    EXPECT_EQ(CCommonOptions::Check(values), c.refusal) << c.name;
  }
}

// Each test gets its own fixture object and so a new registry scope. The defaults test needs this,
// since it expects that nothing has been stored.
class CommonOptionStoreTest : public ::testing::Test {
 protected:
  RegistryScope registry_;
};

TEST_F(CommonOptionStoreTest, NeverStoredValuesShowThePagesDefaults) {
  const CommonOptionValues values = CCommonOptions::Load();
  EXPECT_EQ(values.keepLogDays, 7);
  EXPECT_EQ(values.maxSalary, 100000);
  EXPECT_EQ(values.stepSalary, 1000);
  EXPECT_EQ(values.confirmRemove, 1);
  EXPECT_EQ(values.displayInternalMsg, 1);
  EXPECT_EQ(values.searchFormByDefault, 0);
  EXPECT_EQ(values.autoCleanLog, 0);
  EXPECT_EQ(values.useWord, 0);
}

// Nearly all the values here differ from the defaults, so one that was not stored would read back
// wrong.
TEST_F(CommonOptionStoreTest, StoredValuesReadBackWithTheirDecimals) {
  CommonOptionValues values;
  values.searchFormByDefault = 1;
  values.confirmRemove = 0;
  values.autoCleanLog = 1;
  values.displayInternalMsg = 0;
  values.useWord = 1;
  values.keepLogDays = 3650;
  values.maxSalary = 250000;
  values.stepSalary = 5000;
  values.maxYears = 0.5;
  values.stepYears = 0.25;
  CCommonOptions::Store(values);
  EXPECT_EQ(CCommonOptions::Load(), values);
  // The round trip alone would still pass if Store and Load shared a wrong name, so the raw
  // entries are read too. Years are stored as text with six decimals, 0.5 as "0.500000", while the
  // other values checked here are numbers.
  EXPECT_EQ(Key(kDatabaseKey).GetString("MaxYear"), "0.500000");
  EXPECT_EQ(Key(kDatabaseKey).GetString("StepYear"), "0.250000");
  EXPECT_EQ(Key(kDatabaseKey).GetDword("Keep log"), 3650u);
  EXPECT_EQ(Key(kDatabaseKey).GetDword("Auto clean log"), 1u);
  EXPECT_EQ(Key(kOptionsKey).GetDword("Use MS Word for conversion"), 1u);
  EXPECT_EQ(Key(kOptionsKey).GetDword("Search form by default"), 1u);
  EXPECT_EQ(Key(kOptionsKey).GetDword("Display internal msg"), 0u);
}

// Covers the defaults first, then the fallback for colours, then storing. The fallback works on
// text and background as a pair, so the unreadable key colours are replaced while the skill
// colours stay.
TEST_F(CommonOptionStoreTest, DisplayOptionsDefaultAndFallBackPerPair) {
  DisplayOptionValues missing = CDisplayOptions::Load();
  EXPECT_EQ(missing.selectSkill, 1);
  EXPECT_EQ(missing.selectKey, 1);
  EXPECT_EQ(missing.matchCase, 0);
  EXPECT_EQ(missing.wholeWord, 1);
  EXPECT_EQ(missing.rows.oddText, 0x2580u);
  EXPECT_EQ(missing.rows.oddBack, 0xCEF9F4u);
  EXPECT_EQ(missing.rows.evenText, 0u);
  EXPECT_EQ(missing.rows.evenBack, 0xDEE0E0u);

  DisplayOptionValues values;
  values.keyText = values.keyBack = 0x123456;  // unreadable: red on yellow
  values.skillText = 0x00FF00;
  values.skillBack = 0x0000FF;  // readable: kept
  // Returns a changed copy and leaves the values passed in as they were, which the store below
  // relies on.
  const DisplayOptionValues shown = CDisplayOptions::WithHighlightFallback(values);
  // Red is in the lowest byte of these colours: 0x0000FF is pure red, and 0x31F6FF has red FF,
  // green F6 and blue 31, a yellow.
  EXPECT_EQ(shown.keyText, 0x0000FFu);
  EXPECT_EQ(shown.keyBack, 0x31F6FFu);
  EXPECT_EQ(shown.skillText, 0x00FF00u);
  EXPECT_EQ(shown.skillBack, 0x0000FFu);

  values.matchCase = 1;
  values.wholeWord = 0;
  values.selectKey = 0;
  values.selectSkill = 0;
  values.rows.oddText = 0x010203;
  CDisplayOptions::Store(values);
  const DisplayOptionValues back = CDisplayOptions::Load();
  EXPECT_EQ(back.matchCase, 1);
  EXPECT_EQ(back.wholeWord, 0);
  EXPECT_EQ(back.selectKey, 0);
  EXPECT_EQ(back.selectSkill, 0);
  // The unreadable pair comes back as stored: neither Store nor Load applies the fallback, so code
  // that shows the colours has to ask for it.
  EXPECT_EQ(back.keyText, 0x123456u);
  EXPECT_EQ(back.skillBack, 0x0000FFu);
  EXPECT_EQ(back.rows.oddText, 0x010203u);
}

// A server and a port are needed in every case. An empty login passes with method 1 (NONE), but
// not with AUTO, since the server may ask for one. The port is a SHORT in which 65535 reads as -1,
// so a negative port is valid and just 0 counts as missing.
TEST(SmtpAccountTest, ALoginIsNeededOnlyWhenTheAuthenticationSendsOne) {
  struct Case {
    const char* login;
    const char* server;
    SHORT port;
    int auth;
    bool complete;
  };
  const std::vector<Case> cases = {
      {"ann", "smtp.example.com", 25, 0, true},  // AUTO
      {"", "smtp.example.com", 25, 0, false},    // AUTO asks the server for a login
      {"", "smtp.example.com", 25, 1, true},     // NONE sends no login
      {"", "smtp.example.com", 25, 2, false},    // AUTH_LOGIN
      {"", "smtp.example.com", 25, 5, false},    // AUTH_NTLM
      {"ann", "", 25, 1, false},                 // no server
      {"ann", "smtp.example.com", 0, 0, false},  // no port
      {"", "smtp.example.com", 0, 1, false},     // no port, no login needed
      {"ann", "smtp.example.com", -1, 2, true},  // 65535 stored as a short
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsSmtpAccountComplete(c.login, c.server, c.port, c.auth), c.complete)
        << c.login << "|" << c.server << "|" << c.port << "|" << c.auth;
}

TEST(FeedbackTextsTest, TheSupportMailsCarryTheVersionsAndTheSystem) {
  // The three values go into the format in order: program version, system, build.
  EXPECT_EQ(CFeedbackTexts::Fill(CFeedbackTexts::InformationRequestFormat(), "Manager 3.4.0.1", "Debian 13", "6.12"),
            "Hi, Hirobe Support Team,\r\n\r\nI'm using Hirobe v.3.4,\r\nManager 3.4.0.1\r\n under Debian 13 Build 6.12 "
            "\r\n and would like to obtain some more information about your program");
  // The bug report fills its own format, so the caller passes just the three values.
  EXPECT_EQ(CFeedbackTexts::BugReport("Manager 3.4.0.1", "Debian 13", "6.12"),
            "Hi, Hirobe Support Team,\r\n\r\nI'm using Hirobe v.3.4,\r\n\r\nManager 3.4.0.1\r\nunder Debian 13 Build "
            "6.12\r\nand would like to report a bug\r\n\r\nThe bug description:\r\n\r\n");
  // A value holding "%s" is not filled again.
  EXPECT_EQ(CFeedbackTexts::Fill("%s/%s/%s", "%s", "b", "c"), "%s/b/c");
}

}  // namespace
