// Private folders in the temporary folder carry their process's id, and the
// folders a killed process left are removed, nothing else.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "common/PrivateFolder.h"
#include "testing/EnvironmentScope.h"
#include "testing/TemporaryFolder.h"

namespace {

// The id of a process that has ended.
std::string EndedProcess() {
  pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return std::to_string(child);
}

TEST(PrivateFolderTest, AFolderInTheTemporaryFolderCarriesItsProcessId) {
  TemporaryFolder root;
  EnvironmentScope tmpdir("TMPDIR", root.path());
  std::optional<kvsys::PrivateFolder> folder = kvsys::PrivateFolder::Create("kvconvert-");
  ASSERT_TRUE(folder);
  const std::string start = root.path() + "/kvconvert-" + std::to_string(::getpid()) + "-";
  EXPECT_EQ(folder->path().rfind(start, 0), 0u) << folder->path();
  EXPECT_EQ(folder->path().size(), start.size() + 6) << folder->path();
}

TEST(PrivateFolderTest, OnlyFoldersOfEndedProcessesGo) {
  TemporaryFolder root;
  EnvironmentScope tmpdir("TMPDIR", root.path());
  const std::string ended = EndedProcess();
  const std::string running = std::to_string(::getpid());
  const std::vector<std::string> removed = {"kvconvert-" + ended + "-a1B2c3"};
  const std::vector<std::string> keptFolders = {
      "kvconvert-" + running + "-a1B2c3",   // its process runs
      "kvconvert-a1B2c3",                   // no process id: not told apart
      "kvconvertx-" + ended + "-a1B2c3",    // another prefix
      "kvconvert-" + ended + "-a1B2",       // not mkdtemp's six characters
      "kvconvert-" + ended + "x-a1B2c3",    // not an id
      "kvconvert-0" + ended + "-a1B2c3",    // not an id as a process writes it
      "kvconvert--1-a1B2c3",                // no id at all
      "kvconvert-" + ended + "-a1B2c3-x"};  // more after the random characters
  for (const std::string& name : removed) {
    ASSERT_EQ(::mkdir(root.Join(name).c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(root.Join(name + "/inner").c_str(), 0700), 0);
    std::ofstream(root.Join(name + "/inner/document.doc")) << "text";
  }
  for (const std::string& name : keptFolders) ASSERT_EQ(::mkdir(root.Join(name).c_str(), 0700), 0) << name;
  // A file and a symbolic link of a folder's name are no folders.
  const std::string file = "kvconvert-" + ended + "-f1f2f3";
  std::ofstream(root.Join(file)) << "not a folder";
  const std::string link = "kvconvert-" + ended + "-l1l2l3";
  ASSERT_EQ(::mkdir(root.Join("target").c_str(), 0700), 0);
  std::ofstream(root.Join("target/kept")) << "kept";
  ASSERT_EQ(::symlink(root.Join("target").c_str(), root.Join(link).c_str()), 0);

  EXPECT_EQ(kvsys::RemoveFoldersOfEndedProcesses("kvconvert-"), 1);

  std::vector<std::string> expected = keptFolders;
  expected.insert(expected.end(), {file, link, "target"});
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(root.Entries(), expected);
  struct stat info;
  EXPECT_EQ(::stat(root.Join("target/kept").c_str(), &info), 0);
}

}  // namespace
