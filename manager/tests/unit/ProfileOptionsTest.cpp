/*
 * Checks the profile option getters and setters, the free option functions and the profile
 * sections against values stored under the current user's manager key. Some tests store raw values
 * and read them through the getters; others write through the setters and look at what was stored.
 * The fixture's Database and Options helpers reach the two keys directly, so a test can see the
 * stored form as well as the getter's answer.
 */
#include <gtest/gtest.h>

#include <string>

#include "manager/controls/ClientOptions.h"
#include "manager/controls/ProfileOptions.h"
#include "manager/controls/ProfileSection.h"
#include "registry/Registry.h"
#include "testing/RegistryScope.h"

namespace {

constexpr const char* kDatabaseKey = "Software\\Zelt Software\\Manager\\Database";
constexpr const char* kOptionsKey = "Software\\Zelt Software\\Manager\\Options";

class ProfileOptionsTest : public ::testing::Test {
 protected:
  registry::Key Database() { return registry::Key::Create(registry::Root::CurrentUser, kDatabaseKey); }
  registry::Key Options() { return registry::Key::Create(registry::Root::CurrentUser, kOptionsKey); }

  // Declared before options_, so it is constructed first and destroyed last and surrounds the
  // whole life of the options object.
  RegistryScope registry_;
  CProfileOptions options_;
};

// Nothing is stored first, so each getter has to fall back to its own default.
TEST_F(ProfileOptionsTest, MissingValuesGiveTheirDefaults) {
  EXPECT_EQ(options_.GetConfirmRemove(), 1);
  EXPECT_EQ(options_.GetShowSkills(), 2);
  EXPECT_EQ(options_.GetMaxSalary(), 100000);
  EXPECT_EQ(options_.GetStepSalary(), 1000);
  EXPECT_DOUBLE_EQ(options_.GetMaxYear(), 10.0);
  EXPECT_DOUBLE_EQ(options_.GetStepYear(), 1.0);
  EXPECT_EQ(GetDisplayInternalMsg(), 1);
  EXPECT_EQ(GetSearchFormByDefault(), 0);
  EXPECT_EQ(GetAutoCleanLog(), 0);
  EXPECT_EQ(GetKeepLogDays(), 0);
}

// The number at the front of the text counts: " 2.25xyz" gives 2.25, while "abc" holds none. Zero,
// negative and unreadable texts give the defaults, 10 and 1.
TEST_F(ProfileOptionsTest, YearsAreReadFromTheirTextAndOnlyWhenAboveZero) {
  struct Case {
    const char* stored;
    double maxYear;
    double stepYear;
  } cases[] = {
      {"0.000000", 10.0, 1.0}, {"12.500000", 12.5, 12.5}, {"-3.000000", 10.0, 1.0},
      {"abc", 10.0, 1.0},      {" 2.25xyz", 2.25, 2.25},  {"0.5", 0.5, 0.5},
  };
  for (const auto& c : cases) {
    Database().SetString("MaxYear", c.stored);
    Database().SetString("StepYear", c.stored);
    EXPECT_DOUBLE_EQ(options_.GetMaxYear(), c.maxYear) << c.stored;
    EXPECT_DOUBLE_EQ(options_.GetStepYear(), c.stepYear) << c.stored;
  }
}

TEST_F(ProfileOptionsTest, WritesFollowTheirRules) {
  // Years are stored as text with six decimals, so 0.25 becomes "0.250000".
  options_.SetMaxYear(10.0);
  options_.SetStepYear(0.25);
  EXPECT_EQ(Database().GetString("MaxYear"), "10.000000");
  EXPECT_EQ(Database().GetString("StepYear"), "0.250000");

  struct Case {
    int show;
    std::uint32_t stored;
  } shows[] = {{0, 0}, {1, 1}, {2, 2}, {5, 2}, {-1, 2}};
  // A choice outside 0 to 2 is stored as 2, which is also the default for a missing value.
  for (const auto& c : shows) {
    options_.SetShowSkills(c.show);
    EXPECT_EQ(Database().GetDword("Show skills"), c.stored) << c.show;
  }

  struct Flag {
    int confirm;
    std::uint32_t stored;
  } flags[] = {{0, 0}, {1, 1}, {7, 1}, {-1, 1}};
  // Any nonzero flag is stored as 1, so -1 and 7 read back as 1.
  for (const auto& c : flags) {
    options_.SetConfirmRemove(c.confirm);
    EXPECT_EQ(Database().GetDword("Confirm remove"), c.stored) << c.confirm;
    EXPECT_EQ(options_.GetConfirmRemove(), static_cast<int>(c.stored));
  }

  options_.SetMaxSalary(250000);
  // A negative step comes back unchanged: salaries are not clamped.
  options_.SetStepSalary(-5);
  EXPECT_EQ(options_.GetMaxSalary(), 250000);
  EXPECT_EQ(options_.GetStepSalary(), -5);
}

TEST_F(ProfileOptionsTest, OptionGettersReadTheirOwnKeys) {
  // Each value stored here differs from its getter's default, so a getter looking in the wrong key
  // or under the wrong name would fail.
  Options().SetDword("Display internal msg", 0);
  Options().SetDword("Search form by default", 1);
  Database().SetDword("Auto clean log", 1);
  Database().SetDword("Keep log", 14);
  EXPECT_EQ(GetDisplayInternalMsg(), 0);
  EXPECT_EQ(GetSearchFormByDefault(), 1);
  EXPECT_EQ(GetAutoCleanLog(), 1);
  EXPECT_EQ(GetKeepLogDays(), 14);
}

TEST_F(ProfileOptionsTest, ProfileSectionsAreKeysUnderTheManagerKey) {
  CProfileSection sizes("ControlSize");
  EXPECT_EQ(sizes.GetInt("Width", 640), 640);
  // WriteInt takes the value first and the name second, while GetInt takes the name first and then
  // the fallback.
  sizes.WriteInt(800, "Width");
  EXPECT_EQ(sizes.GetInt("Width", 640), 800);
  auto key = registry::Key::Open(registry::Root::CurrentUser, "Software\\Zelt Software\\Manager\\ControlSize");
  // Stops the test if the key is absent, because the next lines dereference it.
  ASSERT_TRUE(key);
  EXPECT_EQ(key->GetDword("Width"), 800u);
  // A value of another type reads as missing.
  key->SetString("Height", "480");
  EXPECT_EQ(sizes.GetInt("Height", 1), 1);
}

}  // namespace
