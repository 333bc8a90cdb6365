// Reading documents, telling their kind, writing outputs safely.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "TestSupport.h"
#include "common/PrivateFolder.h"
#include "convert/DocumentFile.h"
#include "text/Ascii.h"

using namespace kvconvert;
using namespace convert_test;

namespace {

TEST(DocumentFileTest, KindComesFromTheContent) {
  struct Case {
    const char* label;
    std::string bytes;
    DocumentKind expected;
  } cases[] = {
      {"empty", "", DocumentKind::Empty},
      {"OLE2", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0", 10), DocumentKind::Word97},
      {"RTF", "{\\rtf1\\ansi hello}", DocumentKind::Rtf},
      {"RTF after a mark and space", "\xEF\xBB\xBF \r\n{\\rtf1}", DocumentKind::Rtf},
      {"PDF", "%PDF-1.6\n%\xE2\xE3", DocumentKind::Pdf},
      {"PDF after junk", "junk\n%PDF-1.4", DocumentKind::Pdf},
      {"ZIP", std::string("PK\x03\x04\x14\0", 6), DocumentKind::Zip},
      {"HTML", "  <!DOCTYPE html><html><body>x", DocumentKind::Html},
      {"Word HTML", "<html xmlns:o='urn:schemas-microsoft-com:office:office'>", DocumentKind::Html},
      {"text that starts with <", "<Jane> Sample", DocumentKind::Text},
      {"text", "Jane Sample\r\nEngineer", DocumentKind::Text},
      {"1252 text", "Caf\xE9 \x93quoted\x94", DocumentKind::Text},
      {"UTF-16 text", std::string("\xFF\xFEJ\0a\0", 6), DocumentKind::Text},
      {"binary", std::string("\x01\x02\x03\x00\xFF", 5), DocumentKind::Binary},
      {"controls", std::string(50, '\x02') + "text", DocumentKind::Binary},
  };
  for (const auto& test : cases) EXPECT_EQ(SniffDocument(test.bytes), test.expected) << test.label;
  EXPECT_EQ(SniffDocument(ReadFile(DataPath("binary.doc"))), DocumentKind::Binary);
  EXPECT_EQ(SniffDocument(ReadFile(DataPath("resume.doc"))), DocumentKind::Word97);
}

TEST(DocumentFileTest, ExtensionOfTheLastComponent) {
  EXPECT_EQ(ExtensionOf("/cv/a.doc"), ".doc");
  EXPECT_EQ(ExtensionOf("a.b.rtf"), ".rtf");
  EXPECT_EQ(ExtensionOf("/c.v/readme"), "");
  EXPECT_EQ(ExtensionOf("cv.PDF"), ".PDF");
  EXPECT_EQ(text::LowerAscii(ExtensionOf("cv.PDF")), ".pdf");
}

TEST(DocumentFileTest, OnlyRegularFilesWithinTheLimitAreRead) {
  TemporaryFolder folder;
  WriteFile(folder.Join("doc"), "12345");
  std::string why;
  EXPECT_EQ(ReadRegularFile(folder.Join("doc"), 5, &why), std::optional<std::string>("12345"));
  EXPECT_EQ(ReadRegularFile(folder.Join("doc"), 4, &why), std::nullopt);
  EXPECT_EQ(why, "larger than 4 bytes");
  EXPECT_EQ(ReadRegularFile(folder.path(), 100, &why), std::nullopt);
  EXPECT_EQ(why, "not a regular file");
  ASSERT_EQ(::mkfifo(folder.Join("fifo").c_str(), 0600), 0);
  EXPECT_EQ(ReadRegularFile(folder.Join("fifo"), 100, &why), std::nullopt);  // does not wait for a writer
  EXPECT_EQ(ReadRegularFile(folder.Join("missing"), 100, &why), std::nullopt);
}

TEST(DocumentFileTest, ReplaceFileReplacesALinkInsteadOfFollowingIt) {
  TemporaryFolder folder;
  WriteFile(folder.Join("victim"), "keep");
  ASSERT_EQ(::symlink(folder.Join("victim").c_str(), folder.Join("out.txt").c_str()), 0);
  std::string why;
  ASSERT_TRUE(ReplaceFile(folder.Join("out.txt"), "text\n", &why)) << why;
  EXPECT_EQ(ReadFile(folder.Join("victim")), "keep");
  EXPECT_EQ(ReadFile(folder.Join("out.txt")), "text\n");
  struct stat info;
  ASSERT_EQ(::lstat(folder.Join("out.txt").c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"out.txt", "victim"}));
}

TEST(DocumentFileTest, AFailedWriteLeavesNothing) {
  TemporaryFolder folder;
  std::string why;
  EXPECT_FALSE(ReplaceFile(folder.Join("no-such-folder/out.txt"), "text", &why));
  EXPECT_FALSE(WriteNewFile(folder.path(), "text", &why));
  WriteFile(folder.Join("exists"), "old");
  EXPECT_FALSE(WriteNewFile(folder.Join("exists"), "new", &why));
  EXPECT_EQ(ReadFile(folder.Join("exists")), "old");
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"exists"}));
}

TEST(DocumentFileTest, PrivateFoldersArePrivateAndGoAway) {
  TemporaryFolder root;
  EnvironmentScope tmpdir("TMPDIR", root.path());
  std::string path;
  {
    std::optional<kvsys::PrivateFolder> folder = kvsys::PrivateFolder::Create("kvconvert-");
    ASSERT_TRUE(folder);
    path = folder->path();
    EXPECT_EQ(path.rfind(root.path() + "/kvconvert-", 0), 0u);
    struct stat info;
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    WriteFile(folder->Join("a"), "x");
    ASSERT_EQ(::mkdir(folder->Join("sub").c_str(), 0700), 0);
    WriteFile(folder->Join("sub/b"), "y");
    WriteFile(root.Join("outside"), "z");
    ASSERT_EQ(::symlink(root.Join("outside").c_str(), folder->Join("link").c_str()), 0);
  }
  EXPECT_FALSE(FileExists(path));
  EXPECT_EQ(root.Entries(), (std::vector<std::string>{"outside"}));
}

}  // namespace
