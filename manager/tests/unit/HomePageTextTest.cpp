// The home page made from its template: the blocks each access level and
// display width keep, the messages table row by row, the counts, and the
// escaping of everything that comes from the database.

#include <gtest/gtest.h>

#include "manager/shell/HomePageText.h"

namespace {

// Every tag and block of the template once, fields split by "|".
const std::string kTemplate =
    "[#CUR_NAME#]|[#ACCESS_LEVEL#]|[#START_PROJECT#]P:[#NEW_PROJECT#][#END_PROJECT#]|N:[#NEW_PROJECT#]"
    "|[#START_SHORT_UP_TABLE#]S[#END_SHORT_UP_TABLE#]|[#START_BIG_UP_TABLE#]BU[#END_BIG_UP_TABLE#]"
    "|[#START_BIG_DOWN_TABLE#]BD[#END_BIG_DOWN_TABLE#]"
    "|[#START_LOGO_IMAGE_SHORT#]li[#END_LOGO_IMAGE_SHORT#][#START_LOGO_IMAGE_BIG#]LI[#END_LOGO_IMAGE_BIG#]"
    "|[#START_LOGO_WIDTH_SHORT#]lw[#END_LOGO_WIDTH_SHORT#][#START_LOGO_WIDTH_BIG#]LW[#END_LOGO_WIDTH_BIG#]"
    "|[#START_TOPR_IMAGE_SHORT#]ti[#END_TOPR_IMAGE_SHORT#][#START_TOPR_IMAGE_BIG#]TI[#END_TOPR_IMAGE_BIG#]"
    "|[#START_TOPR_WIDTH_SHORT#]tw[#END_TOPR_WIDTH_SHORT#][#START_TOPR_WIDTH_BIG#]TW[#END_TOPR_WIDTH_BIG#]"
    "|[#START_REMOVE_THIS#]<h>[#HEADER_MESS#]</h>[#UNREAD_MESS#];[#ARCHIVE_MESS#][#TABLE_INFO#][#END_REMOVE_THIS#]"
    "|[#NUM_OF_CANDIDATES#]|[#LAST_RESUME_UPDATE#]";

// The tests that call Build start from this record. showMessages is off, so the template's
// REMOVE_THIS block drops out unless a test switches it on, and archiveFlag and the two message
// counts are left to the test that needs them. The 7 and the date come back as the last two fields
// of a page.
HomePageData Data(SHORT level, const char* levelName, int width) {
  HomePageData data;
  data.accessLevel = level;
  data.accessLevelName = levelName;
  data.firstName = "Ann";
  data.lastName = "Lee";
  data.screenWidth = width;
  data.showMessages = false;
  data.resumeCount = 7;
  data.lastResumeUpdate = "April 01, 2011 - 14:05:09";
  return data;
}

// The width switches the LOGO and TOPR blocks between short and big: 1024 still gives the
// lower-case short texts, 1025 already the big ones. The UP and DOWN tables follow the access
// level alone, so a recruiter at 1280 has the short table S beside the big LI.
TEST(HomePageTextTest, BlocksFollowTheAccessLevelAndTheDisplayWidth) {
  struct Case {
    SHORT level;
    const char* name;
    int width;
    const char* page;
  };
  // Levels 0 and 1 keep NEW_PROJECT as an unfilled tag, inside the project block and outside it.
  // For level 2 the block goes and the tag outside becomes nothing, which leaves a bare N:. The
  // empty field before the 7 is the removed messages block.
  const Case cases[] = {
      {0, "Administrator", 1280, "Ann Lee|Administrator|P:[#NEW_PROJECT#]|N:[#NEW_PROJECT#]||BU|BD|LI|LW|TI|TW||7|"},
      {0, "Administrator", 1024, "Ann Lee|Administrator|P:[#NEW_PROJECT#]|N:[#NEW_PROJECT#]||BU|BD|li|lw|ti|tw||7|"},
      {1, "Manager", 1025, "Ann Lee|Manager|P:[#NEW_PROJECT#]|N:[#NEW_PROJECT#]||BU|BD|LI|LW|TI|TW||7|"},
      {1, "Manager", 800, "Ann Lee|Manager|P:[#NEW_PROJECT#]|N:[#NEW_PROJECT#]||BU|BD|li|lw|ti|tw||7|"},
      // A recruiter loses every new-project link and the big tables.
      {2, "Recruiter", 1280, "Ann Lee|Recruiter||N:|S|||LI|LW|TI|TW||7|"},
      {2, "Recruiter", 1024, "Ann Lee|Recruiter||N:|S|||li|lw|ti|tw||7|"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CHomePageText::Build(kTemplate, true, Data(c.level, c.name, c.width)),
              std::string(c.page) + "April 01, 2011 - 14:05:09")
        << c.name << " at " << c.width;
  }
}

TEST(HomePageTextTest, MessagesBlockWithHeaderCountsAndTable) {
  struct Case {
    int archiveFlag;
    const char* header;
  };
  // archiveFlag changes only the header; both counts appear in either view, 3 and 12 here.
  for (const Case& c : {Case{0, "New messages"}, Case{1, "Archive messages"}}) {
    HomePageData data = Data(2, "Recruiter", 1024);
    data.showMessages = true;
    data.archiveFlag = c.archiveFlag;
    data.unreadCount = 3;
    data.archiveCount = 12;
    const std::string page = CHomePageText::Build(kTemplate, true, data);
    // The empty table is taken from MessagesTable itself, so this checks where Build puts it and
    // not its markup. The closing bar in the searched text shows that nothing, not even the end
    // marker, stands between the table and the next field.
    const std::string empty = CHomePageText::MessagesTable({});
    EXPECT_NE(page.find(std::string("|<h>") + c.header + "</h>You have unread messages: 3;Archive: 12" + empty + "|"),
              std::string::npos)
        << page;
  }
}

TEST(HomePageTextTest, TableRowsAlternateAndEscapeTheDatabaseTexts) {
  const std::vector<HomeMessageRow> rows = {
      {0, "04.01.2011", "O'Neil & Co", "<b>&\"x\""},
      {1, "04.02.2011", "Rita", "[#LINK_ARCHIVE#] [#START_DEL_ITEM#]0[#END_DEL_ITEM#]"},
  };
  const std::string head =
      "<table style=\"width: 97%;\" class=\"t\" cellpadding=\"0\" cellspacing=\"0\"><tr>"
      "<td class=\"g b r\" align=\"left\" valign=\"middle\" style=\"font-weight: bold; padding: 7px 0 7px 20px; "
      "width: 10%;\">Date</td>"
      "<td class=\"g b r\" align=\"left\" valign=\"middle\" style=\"font-weight: bold; padding: 7px 0 7px 20px; "
      "width: 10%;\">From</td>"
      "<td class=\"g b r\" align=\"left\" valign=\"middle\" style=\"font-weight: bold; padding: 7px 0 7px 20px; "
      "width: 50%;\">Message</td>"
      "<td class=\"g b\" align=\"left\" valign=\"middle\" style=\"font-weight: bold; padding: 7px 0 7px 20px; "
      "width: 10%;\">&nbsp;</td></tr>";
  // Cells of the second row differ by the extra class g. The remove cells carry neither the r
  // class nor the text colour, hence strings of their own.
  const std::string even =
      "class=\"r\" align=\"left\" valign=\"middle\" style=\"padding: 7px 0 7px 20px; color: #3162a9;\"";
  const std::string odd =
      "class=\"r g\" align=\"left\" valign=\"middle\" style=\"padding: 7px 0 7px 20px; color: #3162a9;\"";
  const std::string evenRemove = "align=\"left\" valign=\"middle\" style=\"padding: 7px 0 7px 20px;\"";
  const std::string oddRemove = "class=\"g\" align=\"left\" valign=\"middle\" style=\"padding: 7px 0 7px 20px;\"";
  // The subject is written twice, as the link's Title and as its text, and escaped in both; a bare
  // quote would end the Title early. The apostrophe in the sender's name stays as it is.
  const std::string first = "<tr><td " + even + ">04.01.2011</td><td " + even + ">O'Neil &amp; Co</td><td " + even +
                            "><a href = \"kvhome:[#START_SHOW_ITEM#]0[#END_SHOW_ITEM#]\" Title = "
                            "\"&lt;b&gt;&amp;&quot;x&quot;\">&lt;b&gt;&amp;&quot;x&quot;</a></td><td " +
                            evenRemove + "><a href = \"kvhome:[#START_DEL_ITEM#]0[#END_DEL_ITEM#]\" Title = " +
                            "\"Remove\">Remove</a></td></tr>";
  // A subject cannot bring tags of its own: its "[" is a character reference.
  const std::string tags = "&#91;#LINK_ARCHIVE#] &#91;#START_DEL_ITEM#]0&#91;#END_DEL_ITEM#]";
  // The row's own links keep real markers around the 1, while the markers in the subject have lost
  // their opening bracket, so the two cannot be confused.
  const std::string second =
      "<tr><td " + odd + ">04.02.2011</td><td " + odd + ">Rita</td><td " + odd +
      "><a href = \"kvhome:[#START_SHOW_ITEM#]1[#END_SHOW_ITEM#]\" Title = \"" + tags + "\">" + tags + "</a></td><td " +
      oddRemove +
      "><a href = \"kvhome:[#START_DEL_ITEM#]1[#END_DEL_ITEM#]\" Title = " + "\"Remove\">Remove</a></td></tr>";
  EXPECT_EQ(CHomePageText::MessagesTable(rows), head + first + second + "</table>");
}

TEST(HomePageTextTest, NamesAreEscapedAndTheMessagesCanBeLeftOut) {
  HomePageData data = Data(0, "Administrator", 1280);
  data.firstName = "<i>Ann</i>";
  // A last name shaped like a tag must reach the page as text; left raw, it could be filled with
  // the resume count.
  data.lastName = "[#NUM_OF_CANDIDATES#]";
  const std::string page = CHomePageText::Build(kTemplate, true, data);
  EXPECT_EQ(page.substr(0, page.find('|')), "&lt;i&gt;Ann&lt;/i&gt; &#91;#NUM_OF_CANDIDATES#]");
  EXPECT_EQ(page.find("<h>"), std::string::npos) << "the messages block stays out when not displayed";
}

TEST(HomePageTextTest, MissingTemplateGivesAnEmptyPage) {
  EXPECT_EQ(CHomePageText::Build("", false, Data(0, "Administrator", 1280)), "");
  // An unread template keeps its user line unfilled.
  EXPECT_EQ(CHomePageText::Build("[#CUR_NAME#]", false, Data(0, "Administrator", 1280)), "[#CUR_NAME#]");
}

// KeepBlock drops the markers and leaves the text between them; RemoveBlock takes that text as
// well. RemoveBlock needs a start followed by an end and otherwise changes nothing, while
// KeepBlock also drops a start marker that has no end.
TEST(HomePageTextTest, BlockMarkersWorkOnTheFirstPairOnly) {
  struct Case {
    const char* text;
    bool keep;
    const char* result;
  };
  const Case cases[] = {
      {"a[#START_X#]b[#END_X#]c[#START_X#]d[#END_X#]", true, "abc[#START_X#]d[#END_X#]"},
      {"a[#START_X#]b[#END_X#]c[#START_X#]d[#END_X#]", false, "ac[#START_X#]d[#END_X#]"},
      {"a[#START_X#]b", false, "a[#START_X#]b"},  // no end marker: nothing goes
      {"a[#END_X#]b[#START_X#]c", false, "a[#END_X#]b[#START_X#]c"},
      {"a[#START_X#]b", true, "ab"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    if (c.keep) {
      CHomePageText::KeepBlock(text, "X");
    } else {
      CHomePageText::RemoveBlock(text, "X");
    }
    EXPECT_EQ(text, c.result) << c.text << (c.keep ? " kept" : " removed");
  }
  // Two tags each become two, giving four. The search has to go on behind the inserted value;
  // starting over from it would never run out of tags.
  std::string text = "[#T#][#T#]x";
  CHomePageText::ReplaceTag(text, "[#T#]", "[#T#][#T#]");
  EXPECT_EQ(text, "[#T#][#T#][#T#][#T#]x") << "a value holding the tag is not replaced again";
}

}  // namespace

TEST(HomePageTextTest, LastResumeDateOrNotApplicableWithoutResumes) {
  // OLE day 40634 is 1 April 2011; .25 of a day is 06:00.
  EXPECT_EQ(CHomePageText::LastResumeText(40634.25), "April 01, 2011 - 06:00:00");
  // Zero stands for no resumes and is not formatted, though as an OLE date it would be 30 December
  // 1899.
  EXPECT_EQ(CHomePageText::LastResumeText(0), "n/a");
}
