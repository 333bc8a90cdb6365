#include <gtest/gtest.h>

#include "manager/import/ImportRules.h"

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
  const Case cases[] = {
      {"/r/cv.doc", all, true},       {"/r/cv.RTF", all, true},       {"/r/cv.Pdf", all, true},
      {"/r/cv.txt", all, true},       {"/r/cv.HTML", all, true},      {"/r/cv.htm", all, true},
      {"/r/cv.odt", all, false},      {"/r/cv", all, false},          {"/r.doc/cv", all, false},
      {"/r/cv.htm", htmlOnly, true},  {"/r/cv.html", htmlOnly, true}, {"/r/cv.doc", htmlOnly, false},
      {"/r/cv.txt", htmlOnly, false}, {"/r/cv.pdf", htmlOnly, false}, {"/r/cv.htm", none, false},
      {"/r/cv.doc.txt", all, true},   {"/r/cv.txt.bak", all, false},
  };
  for (const Case& c : cases) EXPECT_EQ(CImportRules::IsWanted(c.path, c.formats), c.wanted) << c.path;
  EXPECT_FALSE(none.Any());
  EXPECT_TRUE(htmlOnly.Any());
}

TEST(ImportRules, APathIsListedOnlyWhenEqual) {
  const std::vector<std::string> listed = {"/r/cv.html", "/r/b/cv.doc"};
  EXPECT_TRUE(CImportRules::IsListed(listed, "/r/cv.html"));
  // A path that begins another, or that another begins, is another file.
  EXPECT_FALSE(CImportRules::IsListed(listed, "/r/cv.htm"));
  EXPECT_FALSE(CImportRules::IsListed(listed, "/r/cv.html.bak"));
  EXPECT_FALSE(CImportRules::IsListed(listed, "/r/b"));
  EXPECT_FALSE(CImportRules::IsListed({}, "/r/cv.html"));
}

TEST(ImportRules, FoldersDifferingOnlyInLetterCaseAreOne) {
  EXPECT_EQ(CImportRules::FolderOf("/home/ann/cv.doc"), "/home/ann/");
  EXPECT_EQ(CImportRules::FolderOf("cv.doc"), "");
  EXPECT_TRUE(CImportRules::SameFolder("/home/Ann/", "/home/ann/"));
  EXPECT_TRUE(CImportRules::SameFolder("/home/ÄNN/", "/home/änn/"));
  EXPECT_FALSE(CImportRules::SameFolder("/home/ann/", "/home/ann/b/"));
  EXPECT_FALSE(CImportRules::SameFolder("/home/ann/", ""));
}

TEST(ImportRules, ClosingLinesAndSalary) {
  EXPECT_EQ(CImportRules::ImportedText(0), "Imported 0 resumes");
  EXPECT_EQ(CImportRules::ImportedText(1), "Imported 1 resume");
  EXPECT_EQ(CImportRules::ImportedText(2), "Imported 2 resumes");
  EXPECT_EQ(CImportRules::NotStoredText(1), "Not stored 1 resume");
  EXPECT_EQ(CImportRules::NotStoredText(3), "Not stored 3 resumes");
  EXPECT_EQ(CImportRules::ProcessText(3, 30), "Import process   3(30)");
  struct Rate {
    const char* text;
    double salary;
  };
  for (const Rate& r :
       {Rate{"", 0}, Rate{"9", 0}, Rate{"85000", 85000}, Rate{"85k", 85}, Rate{"k5", 0}, Rate{" 42", 42}})
    EXPECT_EQ(CImportRules::SalaryOf(r.text), r.salary) << r.text;
}

}  // namespace
