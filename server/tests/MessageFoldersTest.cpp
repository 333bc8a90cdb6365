// The message folders of a mailbox's reading: a folder whose message is done
// goes to a later message only once emptied of every file the message left
// in it (a symbolic link removed, not followed); one that cannot be emptied
// is removed; none stays once the kept ones are removed.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "server/engine/MessageFolders.h"
#include "testing/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;

struct LeftCase {
  const char* label;
  // What the message leaves in its folder; `outside` is a file beside the parent.
  std::function<void(const std::string& folder, const std::string& outside)> leave;
  bool givenAgain;
};

TEST(MessageFoldersTest, AFolderGoesToALaterMessageOnlyEmptied) {
  const LeftCase cases[] = {
      {"nothing", [](const std::string&, const std::string&) {}, true},
      {"two attachments",
       [](const std::string& folder, const std::string&) {
         std::ofstream(folder + "/resume.doc") << "resume";
         std::ofstream(folder + "/photo.jpg") << "photo";
       },
       true},
      {"a link to a file outside",
       [](const std::string& folder, const std::string& outside) { fs::create_symlink(outside, folder + "/link"); },
       true},
      {"a folder", [](const std::string& folder, const std::string&) { fs::create_directory(folder + "/inner"); },
       false},
  };
  for (const LeftCase& c : cases) {
    SCOPED_TRACE(c.label);
    TemporaryFolder root("kvfolders");
    const std::string outside = root.Join("outside.txt");
    std::ofstream(outside) << "not the message's";
    const std::string parent = root.Join("Attachments");
    CMessageFolders folders(parent);
    std::string first;
    {
      std::optional<CMessageFolder> folder = folders.Take();
      ASSERT_TRUE(folder);
      first = folder->path();
      c.leave(first, outside);
    }
    std::optional<CMessageFolder> later = folders.Take();
    ASSERT_TRUE(later);
    EXPECT_EQ(later->path() == first, c.givenAgain);
    EXPECT_TRUE(fs::is_empty(later->path()));
    struct stat info;
    ASSERT_EQ(::stat(later->path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(fs::exists(first), c.givenAgain) << "a folder not given again is removed";
    EXPECT_TRUE(fs::exists(outside));
  }
}

TEST(MessageFoldersTest, MessagesAtOnceHaveFoldersOfTheirOwnAndNoneStaysAfterwards) {
  TemporaryFolder root("kvfolders");
  const std::string parent = root.Join("Attachments");
  CMessageFolders folders(parent);
  {
    std::optional<CMessageFolder> first = folders.Take();
    std::optional<CMessageFolder> second = folders.Take();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->path(), second->path());
    std::ofstream(first->path() + "/resume.doc") << "resume";
  }
  std::optional<CMessageFolder> third = folders.Take();
  folders.RemoveKept();
  ASSERT_TRUE(third);
  EXPECT_EQ(std::distance(fs::directory_iterator(parent), fs::directory_iterator()), 1);
  third.reset();
  folders.RemoveKept();
  EXPECT_TRUE(fs::is_empty(parent));
}

}  // namespace
