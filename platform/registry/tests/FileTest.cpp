// Where the registry file lives, how it is written (modes, no leftovers),
// and that what another process writes is seen at once.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "TempRegistry.h"
#include "registry/Registry.h"
#include "testing/EnvironmentScope.h"

namespace {

using registry::Key;
using registry::RegistryError;
using registry::Root;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

unsigned PermissionBits(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return 0;
  return status.st_mode & 07777;
}

// Sets the process umask for the object's lifetime.
class ScopedUmask {
 public:
  explicit ScopedUmask(mode_t mask) : previous_(::umask(mask)) {}
  ~ScopedUmask() { ::umask(previous_); }

 private:
  mode_t previous_;
};

struct PathCase {
  std::optional<std::string> registry;
  std::optional<std::string> configHome;
  std::string expected;
};

TEST(RegistryPathTest, FollowsTheEnvironment) {
  const std::vector<PathCase> cases = {
      {"/data/test.reg", "/cfg", "/data/test.reg"},
      {std::nullopt, "/cfg", "/cfg/hirobe/registry.reg"},
      {"", "/cfg", "/cfg/hirobe/registry.reg"},
      {std::nullopt, std::nullopt, "/home/user/.config/hirobe/registry.reg"},
      {std::nullopt, "", "/home/user/.config/hirobe/registry.reg"},
      {std::nullopt, "relative/cfg", "/home/user/.config/hirobe/registry.reg"},
  };
  const EnvironmentScope home("HOME", "/home/user");
  for (const PathCase& c : cases) {
    const EnvironmentScope registry("KV_REGISTRY", c.registry);
    const EnvironmentScope configHome("XDG_CONFIG_HOME", c.configHome);
    EXPECT_EQ(registry::RegistryPath(), c.expected)
        << "KV_REGISTRY=" << c.registry.value_or("(unset)") << " XDG_CONFIG_HOME=" << c.configHome.value_or("(unset)");
  }
}

class FileTest : public ::testing::Test {
 protected:
  TempRegistry registry_;
};

TEST_F(FileTest, FirstWriteCreatesThePrivateFolderAndFile) {
  const std::string configHome = registry_.folder() + "/config";
  const EnvironmentScope unset("KV_REGISTRY", std::nullopt);
  const EnvironmentScope xdg("XDG_CONFIG_HOME", configHome);
  const std::string path = configHome + "/hirobe/registry.reg";
  ASSERT_EQ(registry::RegistryPath(), path);

  EXPECT_FALSE(Key::Open(Root::CurrentUser, "Software"));
  EXPECT_FALSE(std::filesystem::exists(configHome)) << "reading creates nothing";

  Key::Create(Root::CurrentUser, "Software");
  EXPECT_EQ(PermissionBits(configHome + "/hirobe"), 0700u);
  EXPECT_EQ(PermissionBits(path), 0600u);
  EXPECT_EQ(PermissionBits(path + ".lock"), 0600u);
}

TEST_F(FileTest, WritesLeaveTheFileMode0600WhateverTheUmaskAndOldMode) {
  registry_.WriteText("Windows Registry Editor Version 5.00\n");
  ASSERT_EQ(::chmod(registry_.path().c_str(), 0644), 0);
  const ScopedUmask restrictive(0277);  // without an explicit chmod this gives 0400

  Key::Create(Root::CurrentUser, "Software").SetString("Name", "value");
  EXPECT_EQ(PermissionBits(registry_.path()), 0600u);
}

TEST_F(FileTest, WritesLeaveNoTemporaryFilesBehind) {
  Key key = Key::Create(Root::CurrentUser, "Software");
  for (std::uint32_t i = 0; i < 5; ++i) key.SetDword("Counter", i);
  key.DeleteValue("Counter");

  EXPECT_THAT(registry_.FolderEntries(), ElementsAre("registry.reg", "registry.reg.lock"));
}

TEST_F(FileTest, AnUnwritableLocationThrowsRegistryError) {
  const std::string blocker = registry_.folder() + "/not-a-folder";
  std::ofstream(blocker) << "plain file";
  const std::string path = blocker + "/registry.reg";
  const EnvironmentScope variable("KV_REGISTRY", path);

  try {
    Key::Create(Root::CurrentUser, "Software");
    ADD_FAILURE() << "Create succeeded";
  } catch (const RegistryError& error) {
    EXPECT_THAT(error.what(), HasSubstr(path));
  }
  EXPECT_THROW(Key::Open(Root::CurrentUser, "Software"), RegistryError);
}

// Whoever can put a symbolic link where the lock file goes must not get a
// file of their choosing created or opened for writing by us.
TEST_F(FileTest, ALockFileThatIsASymbolicLinkIsRefusedAndItsTargetLeftAlone) {
  struct LinkCase {
    std::string label;
    std::optional<std::string> targetText;  // none: the link dangles
  };
  const LinkCase cases[] = {{"dangling link", std::nullopt}, {"link to a file", "not the registry's\n"}};
  const std::string lockPath = registry_.path() + ".lock";
  const std::string target = registry_.folder() + "/target";
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.label);
    std::filesystem::remove(target);
    if (c.targetText) std::ofstream(target) << *c.targetText;
    std::filesystem::remove(lockPath);
    std::filesystem::create_symlink(target, lockPath);

    try {
      Key::Create(Root::CurrentUser, "Software");
      ADD_FAILURE() << "Create succeeded";
    } catch (const RegistryError& error) {
      EXPECT_THAT(error.what(), HasSubstr("cannot open lock file " + lockPath + ": it is a symbolic link"));
    }
    EXPECT_TRUE(std::filesystem::is_symlink(lockPath));
    EXPECT_EQ(std::filesystem::exists(target), c.targetText.has_value());
    if (c.targetText) {
      std::ifstream in(target);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), *c.targetText);
    }
    EXPECT_FALSE(registry_.FileExists());
  }
}

// Runs `body` in a child process and waits for it; true when it did not throw.
bool RunInChildProcess(const std::function<void()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    try {
      body();
      ::_exit(0);
    } catch (...) {
      ::_exit(1);
    }
  }
  int status = 0;
  return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(FileTest, AnotherProcessesWriteIsSeenAtOnce) {
  Key key = Key::Create(Root::CurrentUser, "Software");
  for (std::uint32_t round = 1; round <= 20; ++round) {
    ASSERT_EQ(key.GetDword("Counter").value_or(0), round - 1) << "cached before the change";
    // Same size every round: only the file's identity tells the versions apart.
    ASSERT_TRUE(RunInChildProcess([&] { key.SetDword("Counter", round); }));
    ASSERT_EQ(key.GetDword("Counter"), round);
  }
}

timespec ModificationTime(const std::string& path) {
  struct stat status {};
  ::stat(path.c_str(), &status);
  return status.st_mtim;
}

// Readers recognise a version of the file by inode, size and modification
// time. Inode numbers get reused and file times are coarse, so each write
// stamps its version later than the one it replaces, even when that one
// carries a time ahead of the clock.
TEST_F(FileTest, EachVersionIsStampedLaterThanTheOneItReplaces) {
  Key key = Key::Create(Root::CurrentUser, "Software");
  const timespec ahead = {.tv_sec = ModificationTime(registry_.path()).tv_sec + 3600, .tv_nsec = 999999999};
  const timespec times[2] = {ahead, ahead};
  ASSERT_EQ(::utimensat(AT_FDCWD, registry_.path().c_str(), times, 0), 0);

  key.SetDword("Counter", 1);
  const timespec stamped = ModificationTime(registry_.path());
  EXPECT_EQ(stamped.tv_sec, ahead.tv_sec + 1);
  EXPECT_EQ(stamped.tv_nsec, 0);
}

// What was read under a stamp is used again while the stamp stays equal:
// every new version of the file, and another file, must change it.
TEST_F(FileTest, AStampChangesWithEachVersionAndWithTheFileInUse) {
  using registry::FileStamp;
  const FileStamp missing = FileStamp::Current();
  EXPECT_TRUE(missing.Known());
  EXPECT_TRUE(FileStamp::Current() == missing);

  Key key = Key::Create(Root::CurrentUser, "Software");
  key.SetDword("Counter", 1);
  const FileStamp first = FileStamp::Current();
  EXPECT_TRUE(first.Known());
  EXPECT_FALSE(first == missing);
  EXPECT_TRUE(FileStamp::Current() == first) << "changed without a write";

  // Same size: only the file's identity tells the versions apart.
  ASSERT_TRUE(RunInChildProcess([&] { key.SetDword("Counter", 2); }));
  const FileStamp second = FileStamp::Current();
  EXPECT_FALSE(second == first);

  registry_.WriteText(registry_.ReadText());
  EXPECT_FALSE(FileStamp::Current() == second) << "the same text replaced by another program";

  const FileStamp mine = FileStamp::Current();
  const TempRegistry other;  // names a file of its own in KV_REGISTRY while it lives
  other.WriteText(registry_.ReadText());
  EXPECT_FALSE(FileStamp::Current() == mine);
}

TEST_F(FileTest, ATextReplacedByAnotherProgramIsSeenAtOnce) {
  const std::string before = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\A]\n\"V\"=\"1\"\n";
  const std::string after = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\A]\n\"V\"=\"2\"\n";
  registry_.WriteText(before);
  const auto key = Key::Open(Root::CurrentUser, "A");
  ASSERT_TRUE(key);
  ASSERT_EQ(key->GetString("V"), "1");

  registry_.WriteText(after);
  EXPECT_EQ(key->GetString("V"), "2");
}

}  // namespace
