/*
 * Checks objects that change something outside themselves when made and undo it when destroyed:
 * environment variables, the time zone, the KV_REGISTRY setting and folders on disk. The tests
 * mostly look at the state inside a block and again after its closing brace. The environment
 * belongs to the whole process, so these tests must not run on parallel threads, and nested scopes
 * have to end in reverse order.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "testing/EnvironmentScope.h"
#include "testing/RegistryScope.h"
#include "testing/TemporaryFolder.h"
#include "testing/TimeZoneScope.h"

namespace {

const char* const kName = "KVTESTING_SCOPE_VARIABLE";

// Keeps an unset variable (nullopt) apart from one set to an empty string, and copies the value
// because a later setenv may invalidate the pointer.
std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

// Works on the environment directly, so the state before a scope does not depend on the class
// being tested.
void SetVariable(const std::optional<std::string>& value) {
  if (value) {
    ::setenv(kName, value->c_str(), 1);
  } else {
    ::unsetenv(kName);
  }
}

TEST(EnvironmentScopeTest, SetsForTheScopeAndPutsBackWhatWasThere) {
  struct Case {
    const char* label;
    std::optional<std::string> before;
    std::optional<std::string> inside;
  };
  // A variable that was set but empty must come back as empty, not as unset.
  const Case cases[] = {
      {"unset, then set", std::nullopt, "new"},          {"set, then changed", "old", "new"},
      {"set, then unset", "old", std::nullopt},          {"set empty, then set", "", "new"},
      {"unset, then unset", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SetVariable(c.before);
    {
      EnvironmentScope scope(kName, c.inside);
      EXPECT_EQ(Variable(kName), c.inside);
    }
    EXPECT_EQ(Variable(kName), c.before);
  }
  ::unsetenv(kName);
}

TEST(EnvironmentScopeTest, NestedScopesUnwindInOrder) {
  ::unsetenv(kName);
  {
    EnvironmentScope outer(kName, std::string("outer"));
    {
      EnvironmentScope inner(kName, std::string("inner"));
      EXPECT_EQ(Variable(kName), "inner");
    }
    EXPECT_EQ(Variable(kName), "outer");
  }
  EXPECT_EQ(Variable(kName), std::nullopt);
}

TEST(TemporaryFolderTest, IsNewEmptyAndGoesWithItsContent) {
  std::string path;
  {
    TemporaryFolder folder("kvtesting");
    path = folder.path();
    EXPECT_TRUE(std::filesystem::is_directory(path));
    // rfind from position 0 can match only at the start, so 0 means that the name begins with the
    // prefix.
    EXPECT_EQ(std::filesystem::path(path).filename().string().rfind("kvtesting-", 0), 0u) << path;
    EXPECT_TRUE(folder.Entries().empty());
    std::filesystem::create_directory(folder.Join("inner"));
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // folder is listed.
    std::ofstream(folder.Join("inner/deep.txt")) << "x";
    std::ofstream(folder.Join("b.txt")) << "x";
    std::ofstream(folder.Join("a.txt")) << "x";
    // b.txt was made before a.txt, so the list is sorted by name; inner/deep.txt is absent because
    // only the top level is listed.
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"a.txt", "b.txt", "inner"}));
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(TemporaryFolderTest, IsPrivateUnlessOthersMayRead) {
  namespace fs = std::filesystem;
  struct Case {
    TemporaryFolder::Access access;
    fs::perms expected;
  };
  const Case cases[] = {
      {TemporaryFolder::Access::OwnerOnly, fs::perms::owner_all},
      {TemporaryFolder::Access::OthersMayRead, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                                   fs::perms::others_read | fs::perms::others_exec},
  };
  // The modes are compared exactly, 0700 and 0755, so a bit too many or one removed by the umask
  // fails.
  for (const Case& c : cases) {
    TemporaryFolder folder("kvtesting", c.access);
    EXPECT_EQ(fs::status(folder.path()).permissions(), c.expected) << folder.path();
  }
}

TEST(TemporaryFolderTest, TwoFoldersNeverShareAPath) {
  TemporaryFolder first;
  TemporaryFolder second;
  EXPECT_NE(first.path(), second.path());
}

TEST(TemporaryFolderTest, FollowsTmpdirAndRefusesOneThatIsNotThere) {
  TemporaryFolder root;
  {
    EnvironmentScope tmpdir("TMPDIR", root.path());
    // Declared after the scope and so deleted before TMPDIR is put back.
    TemporaryFolder inside;
    EXPECT_EQ(std::filesystem::path(inside.path()).parent_path().string(), root.path());
  }
  EnvironmentScope missing("TMPDIR", root.Join("missing"));
  // Types derived from runtime_error, such as std::filesystem::filesystem_error, pass as well.
  EXPECT_THROW(TemporaryFolder(), std::runtime_error);
}

TEST(RegistryScopeTest, PointsTheRegistryIntoItsFolderForTheScope) {
  // An earlier value lets the end of the test tell putting back from merely unsetting.
  EnvironmentScope earlier("KV_REGISTRY", std::string("/elsewhere/registry.reg"));
  std::string folder;
  {
    RegistryScope registry;
    folder = registry.folder().path();
    EXPECT_EQ(registry.path(), folder + "/registry.reg");
    EXPECT_EQ(Variable("KV_REGISTRY"), registry.path());
    EXPECT_TRUE(std::filesystem::is_directory(folder));
  }
  EXPECT_EQ(Variable("KV_REGISTRY"), "/elsewhere/registry.reg");
  EXPECT_FALSE(std::filesystem::exists(folder));
}

// The local time (hhmm) of a fixed moment, as the C library sees it now.
int LocalClock() {
  const std::time_t moment = 1'704'112'200;  // 2024-01-01 12:30:00 UTC
  std::tm parts{};
  localtime_r(&moment, &parts);
  // 7:30 gives 7 * 100 + 30 = 730, without a leading zero.
  return parts.tm_hour * 100 + parts.tm_min;
}

TEST(TimeZoneScopeTest, LocalTimeFollowsTheZoneAndComesBack) {
  EnvironmentScope utc("TZ", std::string("UTC0"));
  // localtime_r need not look at TZ again by itself, so the new value is applied here.
  tzset();
  EXPECT_EQ(LocalClock(), 1230);
  {
    // In a POSIX zone the sign counts westward, so -9:30 lies ahead of UTC: 12:30 + 9:30 = 22:00.
    TimeZoneScope east("XST-9:30");
    EXPECT_EQ(LocalClock(), 2200);
    {
      // Five hours behind UTC: 12:30 - 5:00 = 7:30.
      TimeZoneScope west("YST5");
      EXPECT_EQ(LocalClock(), 730);
    }
    EXPECT_EQ(LocalClock(), 2200);
  }
  EXPECT_EQ(Variable("TZ"), "UTC0");
  // The variable alone is not enough; the C library must have taken up the old zone again too.
  EXPECT_EQ(LocalClock(), 1230);
}

}  // namespace
