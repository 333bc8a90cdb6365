// The attach program's log path: only an old log of the caller's, in a folder
// nobody else can write to, is removed; anything else is refused and stays.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>

#include "com/ComError.h"
#include "setup/AttachLogPath.h"
#include "testing/TemporaryFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;

std::string Text(const fs::path& path) {
  std::ifstream file(path);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

class AttachLogPathTest : public ::testing::Test {
 protected:
  // The cases change the folder's owner and rights; it must be ours again to go.
  void TearDown() override {
    // With an error code the call reports failure without throwing, so a folder that is not ours
    // cannot make the teardown throw.
    std::error_code ignored;
    fs::permissions(folder_, fs::perms::owner_all, ignored);
  }

  // A file of someone else's, when this user may give one away (root may).
  bool MakeOthersFile(const fs::path& path) {
    std::ofstream(path) << "their log\n";
    // Giving a file away fails without the privilege; the file then stays as our own and the next
    // round's cleanup removes it.
    return chown(path.c_str(), kNobody, kNobody) == 0;
  }

  // Must be declared before folder_, whose initializer reads its path.
  TemporaryFolder temporary_{"attachlog"};
  const fs::path folder_ = temporary_.path();
};

TEST_F(AttachLogPathTest, OnlyTheCallersOldLogIsRemoved) {
  const fs::path log = folder_ / "attach.log";
  const fs::path target = folder_ / "target";
  // One state of the log path: make builds it in a freshly reset folder, and refusal is the reason
  // expected inside the error text.
  struct Case {
    const char* label;
    // Makes what the case needs; false when this user cannot make it.
    std::function<bool()> make;
    std::optional<std::string> refusal;  // none: accepted
  };
  const Case cases[] = {
      {"no previous log", [] { return true; }, std::nullopt},
      {"the previous log", [&] { return !!(std::ofstream(log) << "last run\n"); }, std::nullopt},
      {"a link to a file",
       [&] {
         std::ofstream(target) << "precious\n";
         fs::create_symlink(target, log);
         return true;
       },
       "it is a symbolic link"},
      {"a dangling link", [&] { return fs::create_symlink(target, log), true; }, "it is a symbolic link"},
      {"a folder", [&] { return fs::create_directory(log); }, "it is a folder"},
      {"a FIFO", [&] { return mkfifo(log.c_str(), 0600) == 0; }, "it is not a regular file"},
      {"another user's file", [&] { return MakeOthersFile(log); }, "the file there belongs to another user"},
      {"a folder others may write to", [&] { return chmod(folder_.c_str(), 0777) == 0; },
       "its folder must be yours and writable by nobody else"},
      {"a folder of another user", [&] { return chown(folder_.c_str(), kNobody, kNobody) == 0; },
       "its folder must be yours and writable by nobody else"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Refused entries stay in place, so each round first clears what the last one left. remove_all
    // also takes a folder, and removes a link itself without touching its target.
    fs::remove_all(log);
    fs::remove(target);
    // Owner and mode go back to ours and 0700, since a case may have changed them; otherwise the
    // next case could be refused for its folder instead of its own reason.
    ASSERT_EQ(chown(folder_.c_str(), geteuid(), getegid()), 0);
    ASSERT_EQ(chmod(folder_.c_str(), 0700), 0);
    if (!c.make()) {
      std::cout << "[  SKIPPED ] " << c.label << ": this user cannot make it (it needs root)\n";
      continue;
    }
    // symlink_status looks at the link itself, so even a dangling link has a type here to compare
    // after the refusal.
    const fs::file_type before = fs::symlink_status(log).type();
    // is_regular_file follows links: for the link to a file this holds the target's text, which is
    // not compared below because the path itself is still a link.
    const std::string textBefore = fs::is_regular_file(log) ? Text(log) : "";
    try {
      PrepareAttachLogPath(log.string());
      EXPECT_FALSE(c.refusal) << "accepted";
      // Accepted means nothing is left at the path, whether there was no log or the old one was
      // removed.
      EXPECT_FALSE(fs::exists(fs::symlink_status(log)));
    } catch (const TextError& error) {
      // Stops the test here on an unexpected refusal, because the next check dereferences
      // c.refusal.
      ASSERT_TRUE(c.refusal) << error.what();
      EXPECT_EQ(std::string(error.what()), "The log file " + log.string() + " is not written: " + *c.refusal + ".");
      EXPECT_EQ(fs::symlink_status(log).type(), before);
      if (fs::is_regular_file(fs::symlink_status(log))) {
        EXPECT_EQ(Text(log), textBefore);
      }
      // Only the link to an existing file has a target at this point; it must come through the
      // refusal unchanged.
      if (fs::exists(target)) {
        EXPECT_EQ(Text(target), "precious\n");
      }
    }
  }
}

TEST_F(AttachLogPathTest, APathWithoutAFileOrFolderIsRefused) {
  // A file in a folder that does not exist, a path ending in "/" that names no file, and an empty
  // path.
  const std::string refused[] = {(folder_ / "missing" / "attach.log").string(), folder_.string() + "/", ""};
  for (const std::string& path : refused) {
    EXPECT_THROW(PrepareAttachLogPath(path), TextError) << path;
  }
}

}  // namespace
