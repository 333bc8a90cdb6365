/*
 * Checks settings kept under a registry key: strings, numbers, flags, time-outs and passwords, and
 * the defaults given when a value is missing, of another type or out of range. Each fixture test
 * has a registry of its own, so nothing stored by one reaches the next. Stores opened on the same
 * key see each other's writes, except for a store that took a snapshot.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "common/PasswordScramble.h"
#include "common/RegistrySettings.h"
#include "common/SettingsNames.h"
#include "testing/RegistryScope.h"

namespace {

class RegistrySettingsTest : public ::testing::Test {
 protected:
  // Declared before registryPath_, whose initialiser calls it.
  RegistryScope registry_;
  const std::string& registryPath_ = registry_.path();
};

TEST_F(RegistrySettingsTest, NewKeyIsCreatedAndGivesDefaults) {
  CRegistrySettings store(settings::kKeyDatabase);
  EXPECT_TRUE(store.IsOpen());
  EXPECT_TRUE(registry::Key::Open(registry::Root::CurrentUser, settings::kKeyDatabase).has_value());
  EXPECT_STREQ(store.GetString(settings::kDatabase), "");
  // The two reads differ on a missing value: as a flag it counts as set, as a number it is 0.
  EXPECT_EQ(store.GetFlag(settings::kRemember), 1u);
  EXPECT_EQ(store.GetDword(settings::kRemember), 0u);
  EXPECT_EQ(store.GetTimeout(), 30);
  EXPECT_EQ(store.GetSqlPwd(), Bstr(""));
}

TEST_F(RegistrySettingsTest, ASnapshotStoreReadsTheKeyAsItWasAtConstruction) {
  CRegistrySettings writer(settings::kKeyDatabase);
  writer.SetString("before", settings::kDatabase);
  writer.SetSqlPwd(Bstr("secret"));
  // The moment of construction matters: the snapshot is taken between the two writes and keeps
  // "before", while the live store, also made before the second write, reads "after".
  CRegistrySettings snapshot(settings::kKeyDatabase, registry::Root::CurrentUser, SettingsReads::Snapshot);
  CRegistrySettings live(settings::kKeyDatabase);
  writer.SetString("after", settings::kDatabase);
  EXPECT_STREQ(snapshot.GetString(settings::kDatabase), "before");
  EXPECT_EQ(snapshot.GetSqlPwd(), Bstr("secret"));
  EXPECT_EQ(snapshot.GetFlag(settings::kRemember), 1u);
  EXPECT_STREQ(live.GetString(settings::kDatabase), "after");
}

TEST_F(RegistrySettingsTest, TimeoutIsKeptInRange) {
  struct Case {
    DWORD stored;
    LONG expected;
  };
  // 1 to 50 is accepted. Anything else gives 30 and is not moved to the nearest limit: 51 gives
  // 30, not 50. The last two values are negative when read as a signed LONG and must not pass as
  // small numbers.
  const Case cases[] = {{1, 1}, {50, 50}, {17, 17}, {0, 30}, {51, 30}, {0x80000001u, 30}, {0xFFFFFFFFu, 30}};
  CRegistrySettings store(settings::kKeyDatabase);
  for (const auto& c : cases) {
    store.SetTimeout(c.stored);
    EXPECT_EQ(store.GetTimeout(), c.expected) << c.stored;
  }
}

// A statement never runs without a time-out: a missing, zero or unreasonable
// value gives the default of 30 seconds.
TEST_F(RegistrySettingsTest, StatementTimeoutDefaultsToThirtySecondsAndIsKeptInRange) {
  CRegistrySettings store(settings::kKeyDatabase);
  EXPECT_EQ(store.GetCommandTimeout(), 30) << "missing";
  struct Case {
    DWORD stored;
    LONG expected;
  };
  const Case cases[] = {{1, 1}, {45, 45}, {3600, 3600}, {0, 30}, {3601, 30}, {0xFFFFFFFFu, 30}};
  for (const auto& c : cases) {
    store.SetCommandTimeout(c.stored);
    EXPECT_EQ(store.GetCommandTimeout(), c.expected) << c.stored;
    // The range is applied on reading only; the stored number stays as it was written, even when
    // it is out of range.
    EXPECT_EQ(store.GetDword("CommandTimeout"), c.stored);
  }
}

TEST_F(RegistrySettingsTest, ValuesOfAnotherTypeGiveDefaults) {
  CRegistrySettings store(settings::kKeyDatabase);
  store.SetString("thirty", settings::kTimeout);
  store.SetDword(7, settings::kSqlServer);
  EXPECT_EQ(store.GetTimeout(), 30);
  // Text under a flag's name counts as no value, so the flag falls back to set.
  EXPECT_EQ(store.GetFlag(settings::kTimeout), 1u);
  EXPECT_STREQ(store.GetString(settings::kSqlServer), "");
}

TEST_F(RegistrySettingsTest, GetStringReusesItsBufferAndRefusesOverlongValues) {
  CRegistrySettings store(settings::kKeyDatabase);
  store.SetString("first", settings::kDatabase);
  store.SetString("second", settings::kSqlServer);
  const char* first = store.GetString(settings::kDatabase);
  // The copy has to be taken before the next GetString, which writes into the same buffer.
  std::string firstCopy = first;
  const char* second = store.GetString(settings::kSqlServer);
  EXPECT_EQ(firstCopy, "first");
  EXPECT_STREQ(first, "second");  // the first result was overwritten
  EXPECT_EQ(first, second);

  // 259 bytes is the longest value returned. One byte more gives an empty text rather than a
  // shortened one.
  store.SetString(std::string(259, 'x').c_str(), settings::kLoginSql);
  EXPECT_EQ(std::string(store.GetString(settings::kLoginSql)).size(), 259u);
  store.SetString(std::string(260, 'x').c_str(), settings::kLoginSql);
  EXPECT_STREQ(store.GetString(settings::kLoginSql), "");
}

TEST_F(RegistrySettingsTest, PasswordsRoundTripAndAreNotStoredInTheClear) {
  const std::string passwords[] = {
      "",
      "secret",
      "p\xC3\xA4ss w\xC3\xB6rd \xE2\x82\xAC",         // characters outside any single code page
      "\xF0\x9F\x94\x91 key",                         // outside the basic plane
      std::string(1, static_cast<char>(0x5A)) + "<",  // scrambles to units with zero high bytes
      std::string(200, 'p'),                          // longer than the 259-byte string buffer once stored
  };
  CRegistrySettings writer(settings::kKeyDatabase);
  for (const auto& password : passwords) {
    writer.SetSqlPwd(Bstr(password));
    // The second password differs from the first, so that mixing up the two values would show.
    writer.SetCurrentPwd(Bstr(password + "!"));
    // A new store has to get the passwords from the registry and can't answer from anything the
    // writer remembers.
    CRegistrySettings reader(settings::kKeyDatabase);
    EXPECT_EQ(reader.GetSqlPwd(), Bstr(password));
    EXPECT_EQ(reader.GetCurrentPwd(), Bstr(password + "!"));
    auto stored = registry::Key::Open(registry::Root::CurrentUser, settings::kKeyDatabase)->GetString("SqlPwd");
    // An empty password is stored as an empty text. It needs its own check because find reports an
    // empty string at position 0 in any text, so the search below would fail.
    if (password.empty()) {
      EXPECT_EQ(*stored, "");
    } else {
      EXPECT_EQ(stored->find(password), std::string::npos);
    }
  }
}

// Equal units at different positions must come out different, and scrambling twice gives back the
// start. A stored text with a wrong character or an incomplete length gives no password at all,
// not part of one.
TEST(PasswordScramble, ScrambleIsItsOwnInverseAndPositionDependent) {
  std::u16string units = u"aaaa";
  std::u16string scrambled = ScrambleUnits(units);
  EXPECT_NE(scrambled[0], scrambled[1]);
  EXPECT_EQ(ScrambleUnits(scrambled), units);
  EXPECT_FALSE(UnscramblePassword("12g4").has_value());
  EXPECT_FALSE(UnscramblePassword("123").has_value());
}

// The inner block closes the file so that its text is on disk before the store reads it. The store
// then stays usable but closed: reads give defaults, the write is dropped and the error names the
// file.
TEST_F(RegistrySettingsTest, AGarbledFileIsReportedAndLeftAlone) {
  {
    std::ofstream file(registryPath_);
    file << "this is not a registry file\n";
  }
  CRegistrySettings store(settings::kKeyDatabase);
  EXPECT_FALSE(store.IsOpen());
  EXPECT_NE(store.GetError().find(registryPath_), std::string::npos);
  EXPECT_EQ(store.GetTimeout(), 30);
  store.SetString("lost", settings::kDatabase);
  std::ifstream file(registryPath_);
  std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "this is not a registry file\n");
}

}  // namespace
