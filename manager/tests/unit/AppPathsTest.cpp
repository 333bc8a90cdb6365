/*
 * Checks where the client keeps its files and how its file helpers behave, working in a temporary
 * folder. The fixture points KV_HOME at that folder for each test, so the data, log and temp paths
 * land beneath it and can be compared with strings built from the same root. The helpers report
 * failure in two ways: ReadTextFile by its result, ReadWholeFileW by throwing a TextError whose
 * text names the file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "com/ComError.h"
#include "manager/controls/AppPaths.h"
#include "manager/controls/ClientFiles.h"
#include "testing/EnvironmentScope.h"
#include "testing/TemporaryFolder.h"

namespace {

class AppPathsTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& content) {
    std::string path = folder_.Join(name);
    // Binary mode keeps \r\n and odd bytes as given. The stream is a temporary, so the file is
    // closed before its path is returned.
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  TemporaryFolder folder_{"kvpaths"};
  // Takes its value from folder_, which must therefore be declared first; paths_ follows both, so
  // it is built with KV_HOME already set.
  EnvironmentScope home_{"KV_HOME", folder_.path()};
  CAppPaths paths_;
};

TEST_F(AppPathsTest, DataFoldersLieInTheClientsFolderUnderKvHome) {
  std::string app = folder_.path() + "/manager/";
  EXPECT_EQ(GetAppFolder(), app);
  EXPECT_EQ(paths_.GetDataFolder(), app + "Common Data/Data/");
  EXPECT_EQ(paths_.GetFilesFolder(), app + "Common Data/Files/");
  EXPECT_EQ(paths_.GetTempHtmlPath(), app + "Common Data/Files/temp.htm");
  EXPECT_EQ(paths_.GetSpellLexiconPath(), app + "Common Data/Data/SpellUS.lex");
  EXPECT_EQ(paths_.GetLogFolder(), app + "LogsApp/");
  EXPECT_EQ(paths_.GetDataFolder(), paths_.GetDataFolder());
}

TEST_F(AppPathsTest, ResourcesComeFromShareWhenInstalledElseFromTheBuildTree) {
  EXPECT_EQ(CAppPaths::ResourcesFolderFor("/usr/local/bin/", true), "/usr/local/bin/../share/hirobe/");
  EXPECT_EQ(CAppPaths::ResourcesFolderFor("/src/build/debug/bin/", false), "/src/build/debug/bin/../resources/");
  // The base folder may differ from machine to machine, so only what is appended to it is
  // compared.
  std::string resources = paths_.GetResourcesFolder();
  EXPECT_EQ(paths_.GetMainHtmlPath(), resources + "main.htm");
  EXPECT_EQ(paths_.GetHelpPath(), resources + "help/index.html");
}

TEST_F(AppPathsTest, TempFolderIsMadeForTheUserAlone) {
  std::string temp = GetTempFolder();
  EXPECT_EQ(temp, folder_.path() + "/manager/Common Data/Temp/");
  struct stat info {};
  // Shows that GetTempFolder made the folder and did not just name it. The mask 0777 leaves the
  // permission bits alone.
  ASSERT_EQ(stat(temp.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(GetTempFolder(), temp);
}

TEST_F(AppPathsTest, TextFilesAreReadWholeAndMissingOnesFail) {
  // Filled beforehand so that an empty result proves the call cleared it, both for an empty file
  // and for a missing one.
  std::string text = "left over";
  EXPECT_TRUE(CAppPaths::ReadTextFile(Write("empty.txt", ""), text));
  EXPECT_EQ(text, "");

  std::string content = "line 1\r\nline 2\n\xC3\xA9t\xC3\xA9";
  EXPECT_TRUE(CAppPaths::ReadTextFile(Write("text.txt", content), text));
  EXPECT_EQ(text, content);

  text = "left over";
  EXPECT_FALSE(CAppPaths::ReadTextFile(folder_.Join("missing.txt"), text));
  EXPECT_EQ(text, "");
  EXPECT_FALSE(CAppPaths::ReadTextFile(folder_.path(), text));
}

TEST_F(AppPathsTest, WritingATextFileReplacesItAndAMissingFolderIsSkipped) {
  std::string path = Write("page.htm", "an older and longer text");
  CAppPaths::WriteTextFile(path, "<html></html>");
  std::string text;
  ASSERT_TRUE(CAppPaths::ReadTextFile(path, text));
  EXPECT_EQ(text, "<html></html>");
  // Must neither throw nor create the folder; the read after it finds no file.
  CAppPaths::WriteTextFile(folder_.Join("no such folder/page.htm"), "x");
  EXPECT_FALSE(CAppPaths::ReadTextFile(folder_.Join("no such folder/page.htm"), text));
}

TEST_F(AppPathsTest, WholeFilesAreReadAsBytesAndFailuresRaiseTheirTexts) {
  EXPECT_EQ(ReadWholeFileW(Write("empty.bin", "")), "");
  // The length is given because the literal holds a zero byte; without it the string would end
  // after "a".
  std::string bytes("a\0b\xff", 4);
  EXPECT_EQ(ReadWholeFileW(Write("data.bin", bytes)), bytes);

  std::string missing = folder_.Join("missing.doc");
  try {
    ReadWholeFileW(missing);
    ADD_FAILURE() << "no error for a missing file";
  } catch (const TextError& error) {
    EXPECT_EQ(std::string(error.what()), "Can't open file: " + missing);
  }
  try {
    // On Linux a folder can be opened for reading but not read, hence a different text than for a
    // missing file.
    ReadWholeFileW(folder_.path());
    ADD_FAILURE() << "no error for a folder";
  } catch (const TextError& error) {
    EXPECT_EQ(std::string(error.what()), "File I/O error. Filename: " + folder_.path());
  }
}

}  // namespace
