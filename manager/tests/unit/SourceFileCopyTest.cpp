// The import's copy of a resume file: only a regular file is read, and
// nothing else under a resume's name is followed or waited on.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "manager/import/FolderScanWorker.h"
#include "manager/import/SourceFileCopy.h"
#include "manager/tests/SpecialFiles.h"
#include "testing/TemporaryFolder.h"

namespace {

// The temporary stream is closed at the end of the statement, so the text is on disk before the
// next step reads or scans it. An existing file is rewritten in place and stays the same file.
void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// A file that cannot be opened gives an empty text instead of an error, so a missing copy shows up
// as a failed comparison.
std::string ReadFile(const std::string& path) {
  std::ostringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}

// The rows share one folder and run in order: link-fifo.txt points at the fifo made two rows
// before it. A fifo without a writer would block a plain open for reading, so this test would hang
// if the copy waited on one.
TEST(SourceFileCopy, OnlyARegularFileIsCopied) {
  using Result = SourceCopy::Result;
  TemporaryFolder folder("kvimport");
  TemporaryFolder outside("kvsecret");
  TemporaryFolder work("kvwork");
  WriteFile(outside.Join("secret.txt"), "not a resume");
  WriteFile(folder.Join("cv.txt"), "Mary Baker\n");
  const auto link = [](std::string target) {
    // The target is captured by value because the returned function runs later, from the table,
    // when the parameter of link is gone. symlink only stores the target's path and does not check
    // that it exists.
    return [target](const std::string& path) { return ::symlink(target.c_str(), path.c_str()) == 0; };
  };
  // Used where no file has to be made: cv.txt is already there, and missing.txt must stay missing
  // so that the copy fails.
  const auto nothing = [](const std::string&) { return true; };
  struct Case {
    const char* name;
    std::function<bool(const std::string&)> make;  // false: this system cannot make it
    bool stopped;                                  // what the stop question answers
    Result result;
    SourceKind kind;
  };
  const Case cases[] = {
      {"cv.txt", nothing, false, Result::Copied, SourceKind::Regular},
      {"cv.txt", nothing, true, Result::Stopped, SourceKind::Regular},
      {"link-out.txt", link(outside.Join("secret.txt")), false, Result::NotRegular, SourceKind::SymbolicLink},
      {"link-in.txt", link(folder.Join("cv.txt")), false, Result::NotRegular, SourceKind::SymbolicLink},
      {"fifo.txt", special_files::MakeFifo, false, Result::NotRegular, SourceKind::Fifo},
      {"link-fifo.txt", link(folder.Join("fifo.txt")), false, Result::NotRegular, SourceKind::SymbolicLink},
      {"socket.txt", special_files::MakeSocket, false, Result::NotRegular, SourceKind::Socket},
      {"device.txt", special_files::MakeDevice, false, Result::NotRegular, SourceKind::Device},
      {"folder.txt", [](const std::string& path) { return ::mkdir(path.c_str(), 0700) == 0; }, false,
       Result::NotRegular, SourceKind::Folder},
      {"missing.txt", nothing, false, Result::Failed, SourceKind::Regular},
  };
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.stopped ? " (stopped)" : ""));
    const std::string path = folder.Join(c.name);
    // symlink_status looks at the name itself and not at a link's target. An entry that is already
    // there is not made again, and a row whose special file this system cannot make is skipped,
    // not failed.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path)) && !c.make(path)) continue;
    // A new number for each row that runs gives it an unused target, so a copy left by an earlier
    // row cannot hide a mistake.
    const std::string copy = work.Join(std::to_string(++number));
    const SourceCopy outcome = CSourceFileCopy::Copy(path, copy, [&] { return c.stopped; });
    EXPECT_EQ(outcome.result, c.result);
    // The kind is compared only for refused files; in the other rows its value in the table is
    // just a filler.
    if (c.result == Result::NotRegular) {
      EXPECT_EQ(outcome.kind, c.kind);
    }
    if (c.result != Result::Copied) {
      // Asking without following links means that even a dangling link under the target's name
      // counts as something left behind.
      EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(copy))) << "a copy was left";
      continue;
    }
    EXPECT_EQ(ReadFile(copy), "Mary Baker\n");
    struct stat info {};
    ASSERT_EQ(::lstat(copy.c_str(), &info), 0);
    // Only the owner may read and write the copy, whatever the source file's permissions were.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
  }
  EXPECT_EQ(ReadFile(outside.Join("secret.txt")), "not a resume");
}

// A file a folder scan found is read from the chosen folder down without
// following a link, and only when it is still the file the scan found: a
// subfolder swapped for a link to another folder after the scan, or a file
// replaced, leaves nothing to import.
TEST(SourceFileCopy, AScannedFileIsReadOnlyBelowItsFolderAndOnlyAsScanned) {
  using Result = SourceCopy::Result;
  TemporaryFolder folder("kvimport");
  TemporaryFolder outside("kvsecret");
  TemporaryFolder work("kvwork");
  // The scan reports this text, slash included, as each file's folder, and the paths looked up
  // below are built from it, so both have to be spelled the same way.
  const std::string root = folder.path() + "/";
  std::filesystem::create_directories(folder.Join("sub/deep"));
  std::filesystem::create_directories(outside.Join("deep"));
  for (const char* name : {"top.txt", "replaced.txt", "sub/swapped.txt", "sub/deep/deeper.txt", "sub/kept.txt"})
    WriteFile(folder.Join(name), "Mary Baker\n");
  // The same names exist outside with other content, so following the later link would succeed and
  // give a copy instead of simply finding no file.
  for (const char* name : {"swapped.txt", "deep/deeper.txt", "kept.txt"}) WriteFile(outside.Join(name), "secret");

  CFolderScanWorker scan(QString::fromStdString(root), ImportFormats{}, true);
  ScannedFiles scanned;
  // A connection to a bare lambda has no receiver object, so it runs in the thread that emits the
  // signal and needs no event loop. The captured map may therefore be read only after wait() has
  // returned.
  QObject::connect(&scan, &CFolderScanWorker::FilesFound,
                   [&](const QStringList&, const ScannedFiles& found) { scanned.insert(found.begin(), found.end()); });
  scan.start();
  ASSERT_TRUE(scan.wait());
  ASSERT_EQ(scanned.size(), 5u);
  for (const auto& [path, file] : scanned) EXPECT_EQ(file.folder, root) << path;

  // After the scan: "sub" becomes a link to the outside folder, which holds
  // files of the same names; "replaced.txt" becomes another file.
  std::filesystem::rename(folder.Join("sub"), folder.Join("moved"));
  ASSERT_EQ(::symlink(outside.path().c_str(), folder.Join("sub").c_str()), 0);
  WriteFile(folder.Join("new.txt"), "Eve Other\n");
  // Renaming puts a different file under the scanned name. Writing to replaced.txt directly would
  // have kept the same file and changed only its content.
  std::filesystem::rename(folder.Join("new.txt"), folder.Join("replaced.txt"));

  struct Case {
    const char* name;
    Result result;
    SourceKind kind;
  };
  // The link sits in the middle of the three sub paths, not at their end, so each directory on the
  // way down has to be checked and not just the final name.
  const Case cases[] = {
      {"top.txt", Result::Copied, SourceKind::Regular},
      {"replaced.txt", Result::NotRegular, SourceKind::Replaced},
      {"sub/swapped.txt", Result::NotRegular, SourceKind::SymbolicLink},
      {"sub/deep/deeper.txt", Result::NotRegular, SourceKind::SymbolicLink},
      {"sub/kept.txt", Result::NotRegular, SourceKind::SymbolicLink},
  };
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = root + c.name;
    // Stops the test with a clear message before at() would throw for a path the scan did not
    // report.
    ASSERT_EQ(scanned.count(path), 1u);
    const std::string copy = work.Join(std::to_string(++number));
    const SourceCopy outcome = CSourceFileCopy::Copy(path, scanned.at(path), copy, [] { return false; });
    EXPECT_EQ(outcome.result, c.result);
    EXPECT_EQ(outcome.kind, c.kind);
    if (c.result == Result::Copied)
      EXPECT_EQ(ReadFile(copy), "Mary Baker\n");
    else
      EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(copy))) << "a copy was left";
  }
  EXPECT_STREQ(CSourceFileCopy::KindName(SourceKind::Replaced), "file replaced since the scan");
}

}  // namespace
