/*
 * Runs the static helpers behind several small dialogs on plain values, so no window is created
 * and no test depends on another. Tables of input and expected result are checked in a loop whose
 * message names the failing row. For paging, CTextPages::CountForPage gets a predicate in place of
 * real text measuring, first for single pages and then in a loop that uses up a whole text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "manager/calendar/GoToDateDlg.h"
#include "manager/controls/AssociatedProgram.h"
#include "manager/controls/BalloonTip.h"
#include "manager/controls/TextPages.h"
#include "manager/controls/WaitResponseDlg.h"

TEST(BalloonTextsTest, RequiredFieldBalloonNamesTheField) {
  EXPECT_EQ(CBalloonTip::RequiredText("Skill"), "You should specify Skill field");
  EXPECT_EQ(CBalloonTip::RequiredText("Name"), "You should specify Name field");
  EXPECT_EQ(CBalloonTip::RequiredText("100%s"), "You should specify 100%s field");  // no format expansion
  EXPECT_EQ(CBalloonTip::RequiredCaption(), "Required field is empty!");
}

TEST(WaitResponseTextTest, TextOneBlankAndTheElapsedClock) {
  struct Case {
    std::string text;
    long long seconds;
    std::string shown;
  } cases[] = {
      {"Elapsed time:", 0, "Elapsed time: 00:00:00"},
      {"Elapsed time:", 59, "Elapsed time: 00:00:59"},
      {"Elapsed time:", 61, "Elapsed time: 00:01:01"},
      {"Elapsed time:", 3 * 3600 + 25 * 60 + 7, "Elapsed time: 03:25:07"},
      {"", 5, " 00:00:05"},                                // started without a text
      {"Searching", 24 * 3600 + 2, "Searching 00:00:02"},  // hours of the day
  };
  // The clock shows the time within a day: 12307 seconds give 03:25:07, while 86402 seconds pass a
  // full day and start over at 00:00:02.
  for (const Case& c : cases) EXPECT_EQ(CWaitResponseDlg::ElapsedText(c.text, c.seconds), c.shown) << c.seconds;
}

TEST(GoToDateViewTypeTest, OnlyTheFourPanelsAreKept) {
  const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, -1}, {5, -1}, {-1, -1}, {-7, -1}};
  for (const auto& [given, kept] : cases) EXPECT_EQ(CGoToDateDlg::ViewTypeOrNone(given), kept) << given;
}

TEST(TextPagesTest, EachPageTakesTheMostCharactersThatFit) {
  struct Case {
    const char* label;
    std::size_t remaining;
    std::size_t limit;  // the largest count that fits
    std::size_t count;
  } cases[] = {
      {"all fit: the last page", 120, 500, 120},
      {"exactly all fit", 120, 120, 120},
      {"one short", 120, 119, 119},
      {"a third", 300, 100, 100},
      {"only one fits", 50, 1, 1},
      {"not even one fits: one anyway", 50, 0, 1},
      {"single character left", 1, 0, 1},
      {"nothing left", 0, 10, 0},
  };
  for (const Case& c : cases) {
    std::vector<std::size_t> measured;
    // Stands in for measuring text. It has to be true up to the limit and false above it, since a
    // search by halving relies on that order, and it records each count it is asked about.
    auto fits = [&](std::size_t count) {
      measured.push_back(count);
      return count <= c.limit;
    };
    // With a limit of 0 no positive count fits, yet the answer is 1 while characters remain,
    // because a page that took nothing would keep a paging loop from ending.
    EXPECT_EQ(CTextPages::CountForPage(c.remaining, fits), c.count) << c.label;
    // No count beyond what remains is measured, and the halving stays short.
    for (std::size_t count : measured) EXPECT_LE(count, c.remaining) << c.label;
    // Halving 300 takes about nine steps, so twelve leaves room, while trying counts one by one
    // would fail here.
    EXPECT_LE(measured.size(), 12u) << c.label;
  }
}

TEST(TextPagesTest, ThreePagesOfTextMakeThreePages) {
  // 250 characters, 100 to a page: 100, 100, 50.
  std::size_t remaining = 250;
  std::vector<std::size_t> pages;
  // The count is at least 1 and at most what remains, so the loop ends and the unsigned
  // subtraction cannot wrap: 250, 150, 50, 0.
  while (remaining > 0) {
    std::size_t count = CTextPages::CountForPage(remaining, [](std::size_t n) { return n <= 100; });
    pages.push_back(count);
    remaining -= count;
  }
  EXPECT_EQ(pages, (std::vector<std::size_t>{100, 100, 50}));
}

TEST(DocumentExtensionTest, OnlyDocumentNamesQualify) {
  struct Case {
    const char* path;
    bool document;
  } cases[] = {
      {"/home/ann/resume.doc", true},
      {"/home/ann/Resume.DOCX", true},
      {"report.htm", true},
      {"statistics.html", true},
      {"cv.rtf", true},
      {"cv.pdf", true},
      {"cv.txt", true},
      {"export.csv", true},
      {"install.sh", false},
      {"launcher.desktop", false},
      {"setup.exe", false},
      {"program", false},
      {"resume.doc.sh", false},
      {"archive.tar.gz", false},
      {"", false},
  };
  // Only the last extension decides, in either case of letters: Resume.DOCX qualifies,
  // resume.doc.sh does not.
  for (const Case& c : cases) EXPECT_EQ(HasDocumentExtension(c.path), c.document) << c.path;
}

TEST(WebAddressTest, OnlyHttpAndHttpsAddressesWithAHost) {
  struct Case {
    const char* address;
    bool web;
  } cases[] = {
      {"http://www.example.com/faq.asp", true},
      {"https://www.example.com/hirobe/", true},
      {"HTTP://www.example.com/", true},
      {"file:///usr/bin/xterm", false},
      {"javascript:alert(1)", false},
      {"ftp://files.example.com/cv.doc", false},
      {"http://", false},
      {"www.example.com", false},
      {"/home/ann/resume.doc", false},
      {"--help", false},
  };
  // The scheme may be in capitals, but a host has to follow it, so a bare scheme fails like a
  // missing one.
  for (const Case& c : cases) EXPECT_EQ(IsWebAddress(c.address), c.web) << c.address;
}
