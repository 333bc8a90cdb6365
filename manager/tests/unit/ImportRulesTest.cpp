/*
 * Checks the rules of the resume import through static calls on CImportRules, with no window or
 * database. They decide which files a scan takes, how a file name is shown, whether two folders
 * are the same, how the closing lines are worded, and how salaries and chosen names are read.
 * Rules with many inputs are walked as tables that print the failing input. The tests share no
 * fixture; the last one alone works with files and the PATH variable, and its steps build on each
 * other.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "com/OleDate.h"
#include "manager/import/ImportRules.h"
#include "testing/EnvironmentScope.h"

namespace {

TEST(ImportRules, ScanListsOnlyTheSwitchedOnFormatsInAnyLetterCase) {
  struct Case {
    const char* path;
    ImportFormats formats;
    bool wanted;
  };
  const ImportFormats all;
  const ImportFormats htmlOnly{false, false, false, true};
  const ImportFormats none{false, false, false, false};
  // Only the last extension counts: cv.doc.txt is taken as text, cv.txt.bak is not taken, and the
  // dot in the folder r.doc does not make cv a document. The fourth switch, the one htmlOnly sets,
  // covers both htm and html.
  const Case cases[] = {
      {"/r/cv.doc", all, true},       {"/r/cv.RTF", all, true},       {"/r/cv.Pdf", all, true},
      {"/r/cv.txt", all, true},       {"/r/cv.HTML", all, true},      {"/r/cv.htm", all, true},
      {"/r/cv.odt", all, true},       {"/r/cv.ODT", htmlOnly, false}, {"/r/cv.docx", all, false},
      {"/r/cv", all, false},          {"/r.doc/cv", all, false},      {"/r/cv.htm", htmlOnly, true},
      {"/r/cv.html", htmlOnly, true}, {"/r/cv.doc", htmlOnly, false}, {"/r/cv.txt", htmlOnly, false},
      {"/r/cv.pdf", htmlOnly, false}, {"/r/cv.htm", none, false},     {"/r/cv.doc.txt", all, true},
      {"/r/cv.txt.bak", all, false},
  };
  for (const Case& c : cases) EXPECT_EQ(CImportRules::IsWanted(c.path, c.formats), c.wanted) << c.path;
  EXPECT_FALSE(none.Any());
  EXPECT_TRUE(htmlOnly.Any());
}

// A file name that holds line breaks or other control characters is shown
// escaped in the import's logs and list, so that it cannot forge a line.
TEST(ImportRules, ControlCharactersOfANameAreShownEscaped) {
  struct Case {
    const char* label;
    std::string name;
    std::string shown;
  };
  // Line feed, return and tab get short escapes. Other ASCII controls and bytes that are not UTF-8
  // become a two-digit hex escape, controls and separators beyond ASCII a four-digit one. A
  // backslash stays single, so the shown text cannot be turned back into the name with certainty.
  // The name with a NUL is built with its length, 7, because a plain literal would end at the NUL.
  const Case cases[] = {
      {"an ordinary name", "cv.doc", "cv.doc"},
      {"text beyond ASCII and a backslash", "Jos\u00E9 \\ Zo\u00EB.doc", "Jos\u00E9 \\ Zo\u00EB.doc"},
      {"a line feed forging a log line", "cv\nImported 9 resumes.txt", "cv\\nImported 9 resumes.txt"},
      {"CR LF", "a\r\nb.txt", "a\\r\\nb.txt"},
      {"a tab", "a\tb.txt", "a\\tb.txt"},
      {"a terminal escape", "\x1B[31mred.txt", "\\x1B[31mred.txt"},
      {"a NUL inside", std::string("a\0b.txt", 7), "a\\x00b.txt"},
      {"DEL", "a\x7F.txt", "a\\x7F.txt"},
      {"a C1 next line", "a\u0085b.txt", "a\\u0085b.txt"},
      {"line and paragraph separators", "a\u2028b\u2029c.txt", "a\\u2028b\\u2029c.txt"},
      {"a byte that is no UTF-8", "a\xFF.txt", "a\\xFF.txt"},
      {"a whole path", "/r/new\nfolder/cv.txt", "/r/new\\nfolder/cv.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(CImportRules::Shown(c.name), c.shown) << c.label;
}

// FolderOf keeps the closing slash and gives an empty text for a bare file name. SameFolder
// ignores case beyond ASCII too, and a folder inside another is not the same one.
TEST(ImportRules, FoldersDifferingOnlyInLetterCaseAreOne) {
  EXPECT_EQ(CImportRules::FolderOf("/home/ann/cv.doc"), "/home/ann/");
  EXPECT_EQ(CImportRules::FolderOf("cv.doc"), "");
  EXPECT_TRUE(CImportRules::SameFolder("/home/Ann/", "/home/ann/"));
  EXPECT_TRUE(CImportRules::SameFolder("/home/ÄNN/", "/home/änn/"));
  EXPECT_FALSE(CImportRules::SameFolder("/home/ann/", "/home/ann/b/"));
  EXPECT_FALSE(CImportRules::SameFolder("/home/ann/", ""));
}

// The singular is used for exactly 1, so 0 takes the plural, and the updated part appears only
// when its count is not 0.
TEST(ImportRules, ClosingLinesAndSalary) {
  EXPECT_EQ(CImportRules::ImportedText(0, 0), "Imported 0 resumes");
  EXPECT_EQ(CImportRules::ImportedText(1, 0), "Imported 1 resume");
  EXPECT_EQ(CImportRules::ImportedText(2, 0), "Imported 2 resumes");
  EXPECT_EQ(CImportRules::ImportedText(0, 1), "Imported 0 resumes, updated 1");
  EXPECT_EQ(CImportRules::ImportedText(1, 3), "Imported 1 resume, updated 3");
  EXPECT_EQ(CImportRules::OlderText(1), "Not imported 1 older resume");
  EXPECT_EQ(CImportRules::OlderText(2), "Not imported 2 older resumes");
  EXPECT_EQ(CImportRules::NotStoredText(1), "Not stored 1 resume");
  EXPECT_EQ(CImportRules::NotStoredText(3), "Not stored 3 resumes");
  EXPECT_EQ(CImportRules::ProcessText(3, 30), "Import process   3(30)");
  struct Rate {
    const char* text;
    double salary;
  };
  // The leading digits are taken and the rest is dropped, so 85k gives 85 and k5 gives 0; a blank
  // in front does no harm. A text of one character counts as no rate, which makes 9 read as 0.
  for (const Rate& r :
       {Rate{"", 0}, Rate{"9", 0}, Rate{"85000", 85000}, Rate{"85k", 85}, Rate{"k5", 0}, Rate{" 42", 42}})
    EXPECT_EQ(CImportRules::SalaryOf(r.text), r.salary) << r.text;
}

TEST(ImportRules, RowsOfAnOdbcSource) {
  struct Rate {
    const char* text;
    double salary;
  };
  // Unlike a file's, a rate of one character is taken.
  for (const Rate& r : {Rate{"", 0}, Rate{"9", 9}, Rate{"85000", 85000}, Rate{"85k", 85}, Rate{"k5", 0}})
    EXPECT_EQ(CImportRules::RowSalaryOf(r.text), r.salary) << r.text;
  const DATE time = *DateFromParts(2026, 3, 7, 9, 5, 1);
  EXPECT_EQ(CImportRules::RowIdentifier(time, 1), "Manual 03/07/2026 09:05:01 1");
  EXPECT_EQ(CImportRules::RowIdentifier(time, 12), "Manual 03/07/2026 09:05:01 12");
}

TEST(ImportRules, ChoosingAListedName) {
  struct Case {
    std::vector<std::string> names;
    const char* text;
    int index;
  };
  const std::vector<std::string> names = {"Archive", "Pg Unicode", "resumes"};
  const Case cases[] = {
      {names, "Pg Unicode", 1}, {names, "pg unicode", 1},
      {names, "RESUMES", 2},    {names, "Pg", 0},  // a part of a name is no match: the first entry
      {names, "", 0},           {{}, "Archive", -1},
  };
  // The compare takes whole names and ignores case. A name that is not found gives 0, a usable
  // index as long as the list has entries; the empty list gives -1.
  for (const Case& c : cases) EXPECT_EQ(CImportRules::MatchingIndex(c.names, c.text), c.index) << c.text;
  // After Create: the name that was not there before, wherever the sorted list put it.
  EXPECT_EQ(CImportRules::FirstNewName(names, {"Archive", "resumes"}), 1u);
  EXPECT_EQ(CImportRules::FirstNewName(names, names), std::nullopt);
  EXPECT_EQ(CImportRules::FirstNewName(names, {}), 0u);
}

TEST(ImportRules, TheOdbcAdministratorIsFoundOnThePath) {
  QTemporaryDir bin;
  // PATH is set to the temporary folder, so an administrator installed on the machine does not
  // change the result.
  EnvironmentScope path("PATH", bin.path().toStdString());
  EXPECT_EQ(CImportRules::FindOdbcAdministrator(), "") << "found with an empty PATH folder";
  // Creates a script without the execute permission and returns its path in the form the search
  // should report. The file is closed when the lambda ends, before the search runs.
  const auto write = [&](const char* name) {
    QFile program(bin.path() + "/" + name);
    EXPECT_TRUE(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\n");
    return bin.path().toStdString() + "/" + name;
  };
  // A file that is not executable is no program.
  const std::string q5 = write("ODBCManageDataSourcesQ5");
  EXPECT_EQ(CImportRules::FindOdbcAdministrator(), "");
  // Q5 is already there but not executable, so the search must pass over it and settle for Q4
  // until Q5 gets its permission.
  const std::string q4 = write("ODBCManageDataSourcesQ4");
  QFile::setPermissions(QString::fromStdString(q4), QFile::ReadOwner | QFile::ExeOwner);
  EXPECT_EQ(CImportRules::FindOdbcAdministrator(), q4);
  // The preferred one wins.
  QFile::setPermissions(QString::fromStdString(q5), QFile::ReadOwner | QFile::ExeOwner);
  EXPECT_EQ(CImportRules::FindOdbcAdministrator(), q5);
}

}  // namespace
