// The HTML reports without a window: escaping, the tables built from a
// list's texts, the mail link, the placeholders of each report, and the
// report files (private folder, no symbolic link followed).

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "com/OleDate.h"
#include "manager/reports/ReportFiles.h"
#include "manager/reports/ReportFilling.h"
#include "manager/reports/ReportHtml.h"
#include "testing/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;

// Opening tag expected at the start of the list, employment, recruiters and education tables
// alike. The tests compare whole strings, so one changed blank or attribute in the generated tag
// fails all of them at once.
const std::string kTable = "<table style=\"width: 100%;\" cellpadding=\"0\" cellspacing=\"0\">";

// Takes only real calendar dates and times: the result of DateFromParts is dereferenced without a
// check.
DATE Date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return *DateFromParts(year, month, day, hour, minute, second);
}

// Reads in binary so the bytes arrive unchanged. A file that cannot be opened gives an empty
// string, so a missing file shows up as a failed comparison with the expected text.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces what the file held. The stream is a temporary, so it is flushed and closed at the end
// of the statement and the text is complete before the next call reads it. The folder must already
// exist.
void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Angle brackets, ampersands and double quotes are replaced, while an apostrophe stays as it is.
// Text made only of blanks and tabs counts as empty for the filler, but " x " keeps its outer
// blanks.
TEST(ReportHtmlTest, ValuesAreEscapedAndBlankOnesFilled) {
  struct Case {
    const char* text;
    const char* escaped;
    const char* shown;  // NbspIfEmpty of the escaped text
  } cases[] = {
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;", "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"Smith & \"Sons\"", "Smith &amp; &quot;Sons&quot;", "Smith &amp; &quot;Sons&quot;"},
      {"O'Neil", "O'Neil", "O'Neil"},
      {"", "", "&nbsp"},
      {" \t ", " \t ", "&nbsp"},
      {" x ", " x ", " x "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CReportHtml::Escape(c.text), c.escaped) << c.text;
    // The filler goes on after escaping. The other way round, the ampersand of "&nbsp" would
    // itself be escaped and the page would show the letters instead of a blank.
    EXPECT_EQ(CReportHtml::NbspIfEmpty(CReportHtml::Escape(c.text)), c.shown) << c.text;
  }
}

// Class "br" goes to every column but the last, and "bb" to every row but the last, so the bottom
// right cell is a plain TD. Rows take "a" and "b" in turn starting with "a"; a single row is first
// and last at once and gets "a" with last-row cells. Only the right side is trimmed: "NY " becomes
// "NY", while "  Bob" keeps its two leading blanks.
TEST(ReportHtmlTest, ListTableUsesLastRowClassesAndEscapesEveryCell) {
  struct Case {
    const char* label;
    // Column titles come first, then the rows, each with one text per column.
    ReportTable list;
    std::string expected;
  } cases[] = {
      {"one row: the last-row cells",
       {{"Name", "State"}, {{"Ann  ", "CA"}}},
       kTable + "<tr class=\"b h\"><TD class=\"bb br\">Name</TD><TD class=\"bb\">State</TD></TR>"
                "<TR class=\"a\"><TD  class=\"br\">Ann</TD><TD>CA</TD></TR></TABLE>"},
      {"three rows: alternating classes, trimmed at the right, blanks filled",
       {{"<Name>", "State"}, {{"<script>", ""}, {"  Bob", "NY "}, {"O'Neil & Co", "   "}}},
       kTable + "<tr class=\"b h\"><TD class=\"bb br\">&lt;Name&gt;</TD><TD class=\"bb\">State</TD></TR>"
                "<TR class=\"a\"><TD class=\"bb br\">&lt;script&gt;</TD><TD class=\"bb\">&nbsp</TD></TR>"
                "<TR class=\"b\"><TD class=\"bb br\">  Bob</TD><TD class=\"bb\">NY</TD></TR>"
                "<TR class=\"a\"><TD  class=\"br\">O'Neil &amp; Co</TD><TD>&nbsp</TD></TR></TABLE>"},
      {"no rows: the header only",
       {{"Skill"}, {}},
       kTable + "<tr class=\"b h\"><TD class=\"bb\">Skill</TD></TR></TABLE>"},
  };
  for (const Case& c : cases) EXPECT_EQ(CReportHtml::ListToHtml(c.list), c.expected) << c.label;
}

// The period texts are matched to the rows by position, and each one becomes a row of its own
// across all five columns, right below the row it belongs to. The column widths in the header add
// up to 100 percent (10 + 7 + 10 + 13 + 60).
TEST(ReportHtmlTest, EmploymentTableFollowsEachStoredPeriodWithItsText) {
  const std::string header =
      kTable +
      "<TR class = \"b h\"><TD style=\"width: 10%;\" class=\"bb br\">Period</TD>"
      "<TD style=\"width: 7%;\" class=\"bb br\">YY.MM</TD><TD style=\"width: 10%;\" class=\"bb br\">Title</TD>"
      "<TD style=\"width: 13%;\" class=\"bb br\">Company</TD><TD style=\"width: 60%;\" class=\"bb\">Skills</TD></TR>";
  // Two rows are the least that can show a row with a text followed by one without. "<Acme>" and
  // the empty skills cell check that escaping and filling happen here too.
  const ReportTable list{{"Period", "YY.MM", "Title", "Company", "Skills"},
                         {{"01.01.2001 - 01.01.2002", "1.00", "Dev", "<Acme>", ""},
                          {"02.01.2002 - 03.01.2002", "0.01", "QA", "Beta", "C++"}}};
  // Unlike the rows of ListToHtml, these all carry class "i", and the last one keeps its "bb"
  // cells, since a period text may still follow it.
  const std::string row0 =
      "<TR class = \"i\"><TD class=\"bb br\">01.01.2001 - 01.01.2002</TD><TD class=\"bb br\">1.00</TD>"
      "<TD class=\"bb br\">Dev</TD><TD class=\"bb br\">&lt;Acme&gt;</TD><TD class=\"bb\">&nbsp</TD></TR>";
  const std::string row1 =
      "<TR class = \"i\"><TD class=\"bb br\">02.01.2002 - 03.01.2002</TD><TD class=\"bb br\">0.01</TD>"
      "<TD class=\"bb br\">QA</TD><TD class=\"bb br\">Beta</TD><TD class=\"bb\">C++</TD></TR>";
  struct Case {
    const char* label;
    // May be shorter than the list: with one text for two rows, the second row is written with
    // nothing below it. The text below the last row takes class "b" and drops "bb", so in the
    // third case "First" has the rule and the empty second text does not.
    std::vector<std::string> periods;
    std::string expected;
  } cases[] = {
      {"no stored periods", {}, header + row0 + row1 + "</TABLE>"},
      {"fewer periods than rows",
       {"Wrote <b>code</b>"},
       header + row0 + "<TR><TD colspan = 5 class=\"bb\">Wrote &lt;b&gt;code&lt;/b&gt;</TD></TR>" + row1 + "</TABLE>"},
      {"a period for every row: the last without a rule, an empty text filled",
       {"First", ""},
       header + row0 + "<TR><TD colspan = 5 class=\"bb\">First</TD></TR>" + row1 +
           "<TR class = \"b\"><TD colspan = 5>&nbsp</TD></TR></TABLE>"},
  };
  for (const Case& c : cases) EXPECT_EQ(CReportHtml::EmploymentToHtml(list, c.periods), c.expected) << c.label;
}

// An accepted address is written twice in two encodings: percent-encoded in the href, where "+"
// turns into %2B and the apostrophe into %27, and HTML-escaped as the visible text. A refused one
// comes back as escaped text without a link. Refused here are a blank inside, a leading hyphen, a
// second at sign, letters outside ASCII, markup characters and an empty part after the at sign.
TEST(ReportHtmlTest, OnlyAPlainAddressBecomesAMailLink) {
  struct Case {
    const char* address;
    const char* expected;
  } cases[] = {
      {"ann@example.com", "<a href = \"mailto:ann@example.com\">ann@example.com</a>"},
      {"a+b@x.org", "<a href = \"mailto:a%2Bb@x.org\">a+b@x.org</a>"},
      {"o'neil@x.org", "<a href = \"mailto:o%27neil@x.org\">o'neil@x.org</a>"},
      // Percent-encoded, a question mark adds no header to the letter.
      {"ann@x.org?subject=hi", "<a href = \"mailto:ann@x.org%3Fsubject%3Dhi\">ann@x.org?subject=hi</a>"},
      {"\"><script>@x.org", "&quot;&gt;&lt;script&gt;@x.org"},
      {"javascript:alert(1)", "javascript:alert(1)"},
      {"ann@x.org?cc=bob@y.org", "ann@x.org?cc=bob@y.org"},
      {"ann smith@x.org", "ann smith@x.org"},
      {"-oProxy@x.org", "-oProxy@x.org"},
      {"анна@x.org", "анна@x.org"},
      {"ann@", "ann@"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CReportHtml::MailLink(c.address), c.expected) << c.address;
}

// The search goes on behind the inserted value; starting over from the front would never end for a
// value that contains its own placeholder. The whole token has to match, closing "$>" included,
// which is why filling <$EDU$> leaves <$EDUCATION$> alone.
TEST(ReportHtmlTest, PlaceholdersAreReplacedEverywhereAndOthersLeft) {
  struct Case {
    const char* text;
    const char* placeholder;
    const char* value;
    const char* expected;
  } cases[] = {
      {"<$HEAD$> and <$HEAD$>", "<$HEAD$>", "Result Screen", "Result Screen and Result Screen"},
      {"<$HEAD$><$BODY$>", "<$BODY$>", "x", "<$HEAD$>x"},
      {"<$EDU$><$EDUCATION$>", "<$EDU$>", "BS", "BS<$EDUCATION$>"},
      // A value holding the placeholder is not filled again.
      {"<$A$>-<$A$>", "<$A$>", "<$A$>!", "<$A$>!-<$A$>!"},
      {"no placeholder", "<$A$>", "x", "no placeholder"},
  };
  for (const Case& c : cases) {
    // Fill changes the string in place, so each case works on its own copy.
    std::string text = c.text;
    CReportHtml::Fill(text, c.placeholder, c.value);
    EXPECT_EQ(text, c.expected) << c.text;
  }
}

// Report dates are month, day and two-digit year, so 1 April 2011 reads 04.01.11. The flag wins
// over the date: with true the result is "n/a" even though a valid date is passed.
TEST(ReportHtmlTest, FooterDatesAndProfileNames) {
  EXPECT_EQ(CReportHtml::Footer(Date(2011, 4, 1, 14, 5, 9)), "Generated on Friday, April 01, 2011 - 14:05:09");
  EXPECT_EQ(CReportHtml::ReportDate(Date(2011, 4, 1), false), "04.01.11");
  EXPECT_EQ(CReportHtml::ReportDate(Date(2009, 12, 31), false), "12.31.09");
  EXPECT_EQ(CReportHtml::ReportDate(Date(2009, 12, 31), true), "n/a");

  // Both names are trimmed before they are joined with an underscore. The fallback "ProfileScreen"
  // needs both to be blank; one name alone keeps the underscore, as in "A_" and "_Smith".
  struct Case {
    const char* first;
    const char* last;
    const char* expected;
  } names[] = {
      {"Ann", "Smith", "Ann_Smith"},
      {" Ann ", " Smith\t", "Ann_Smith"},
      {"", "", "ProfileScreen"},
      {"  ", "", "ProfileScreen"},
      {"A", "", "A_"},
      {"", "Smith", "_Smith"},
  };
  for (const Case& c : names) EXPECT_EQ(CReportHtml::ProfileOutputName(c.first, c.last), c.expected) << c.first;
}

// The role text follows the number in the entry: 2 Recruiter, 1 Manager, 0 Administrator, and an
// unknown number such as 7 leaves nothing after the dash. The flag decides whether status rows and
// a total follow the heading. A missing first or last name leaves no stray blank in the
// parentheses: "(Bob)", "(Cole)".
TEST(ReportHtmlTest, RecruitersTableListsEachUsersStatusesAndTotal) {
  const std::vector<RecruiterEntry> users = {
      {"ann", "Ann", "Lee", 2, true, {{"Hired", 2}, {"<New>", 1}}},
      {"<b>", "Bob", "", 1, false, {}},
      {"cy", "", "Cole", 0, true, {}},
      {"dee", "Dee", "<Day>", 7, false, {}},
  };
  // The total is the sum of the status counts, 2 + 1 = 3 for the first user. The third has the
  // flag set but no statuses, so a total of 0 is still written; the second and fourth get no total
  // row at all.
  EXPECT_EQ(
      CReportHtml::RecruitersTable(users),
      kTable +
          "<TR class = \"b h\"><TD colspan = 2 valign = \"left\" class = \"bb\">ann (Ann Lee) - Recruiter"
          "<TR class = \"a\"><TD class = \"bb br\" width= 50%>Hired</TD><TD class = \"bb\">2</TD></TR>"
          "<TR class = \"a\"><TD class = \"bb br\" width= 50%>&lt;New&gt;</TD><TD class = \"bb\">1</TD></TR>"
          "<TR><TD><B>Total Candidates</B></TD><TD><B>3</B></TD></TR></TD></TR>"
          "<TR class = \"b h\"><TD colspan = 2 valign = \"left\" class = \"bb\">&lt;b&gt; (Bob) - Manager"
          "</TD></TR>"
          "<TR class = \"b h\"><TD colspan = 2 valign = \"left\" class = \"bb\">cy (Cole) - Administrator"
          "<TR><TD><B>Total Candidates</B></TD><TD><B>0</B></TD></TR></TD></TR>"
          "<TR class = \"b h\"><TD colspan = 2 valign = \"left\" class = \"bb\">dee (Dee &lt;Day&gt;) - </TD></TR>"
          "</TABLE>");
}

// Head, body and date are the placeholders this report fills. <$EMAIL$> belongs to the profile and
// has to come through untouched.
TEST(ReportFillingTest, ResultScreenFillsHeadBodyAndFooter) {
  const ReportTable list{{"Name"}, {{"<i>Ann</i>"}}};
  const DATE now = Date(2011, 4, 1, 14, 5, 9);
  EXPECT_EQ(CReportFilling::ResultScreen("<title><$HEAD$></title><$BODY$><p><$DATE$></p><$EMAIL$>", now, list),
            "<title>Result Screen</title>" + kTable +
                "<tr class=\"b h\"><TD class=\"bb\">Name</TD></TR><TR class=\"a\"><TD>&lt;i&gt;Ann&lt;/i&gt;</TD></TR>"
                "</TABLE><p>Generated on Friday, April 01, 2011 - 14:05:09</p><$EMAIL$>");
}

// Runs the profile twice, first nearly empty and then with every section filled, because a
// section's heading depends on its content.
TEST(ReportFillingTest, ProfileFillsEscapedFieldsAndLeavesEmptySectionsWithoutHeading) {
  // The bars keep neighbouring values apart, so a value that is filled with nothing shows as two
  // bars side by side.
  const std::string page =
      "<$HEAD$>|<$FIRSTNAME$>|<$LASTNAME$>|<$EMAIL$>|<$RECEIVED$>|<$SALARY$>|<$OVEREXP$>|<$PHONE$>|<$LOCATION$>|"
      "<$JOBTENURE$>|<$INREXPER$>|<$STATESWORKED$>|<$ACADEMDEGREE$>|<$USFOREDU$>|<$EDU$>|"
      "<$SKILLS_HEADER$>|<$SKILLS$>|<$EMPHISTORY_HEADER$>|<$EMPHISTORY$>|<$EDUCATION_HEADER$>|<$EDUCATION$>|"
      "<$CANDIDATE$>|<$UNKNOWN$>";
  // Fields not set here keep their defaults. The education is only a blank and a line break, which
  // counts as no education for the section.
  ProfileValues bare;
  bare.firstName = "<script>";
  bare.email = "not an address";
  bare.salary = 85000.5;
  bare.overallExperience = "2.06";
  bare.education = " \n";
  // Blank fields are not all treated alike: phone and location get "&nbsp", job tenure and
  // <$INREXPER$> stay empty. <$EDU$> receives the raw " \n" although the education section is
  // dropped. The candidate is first name, blank, last name, hence the trailing blank when the last
  // name is missing.
  EXPECT_EQ(CReportFilling::ProfileScreen(page, Date(2011, 4, 1), bare),
            "Profile Screen|&lt;script&gt;|&nbsp|not an address|&nbsp|85000.50|2.06|&nbsp|&nbsp|"
            "||&nbsp|&nbsp|&nbsp| \n|"
            "|||||"
            "|&lt;script&gt; |<$UNKNOWN$>");

  // Starts from the bare values, so the salary and the overall experience carry over.
  ProfileValues full = bare;
  full.firstName = "Ann";
  full.lastName = "O'Neil";
  full.email = "ann@x.org";
  full.education = "BS <CS>\n";
  full.skills = {{"Skill", "Years"}, {{"Java", "5"}}};
  full.employments = {{"Period", "YY.MM", "Title", "Company", "Skills"}, {{"p", "1.00", "t", "c", "s"}}};
  full.periodTexts = {"did YY.MM work"};
  // With content in all three sections the headings appear. The education is escaped and put into
  // a table of its own, its line break kept.
  const std::string filled = CReportFilling::ProfileScreen(
      "<$EMAIL$>|<$SKILLS_HEADER$>|<$EMPHISTORY_HEADER$>|<$EDUCATION_HEADER$>|<$EDUCATION$>|<$CANDIDATE$>",
      Date(2011, 4, 1), full);
  EXPECT_EQ(filled, "<a href = \"mailto:ann@x.org\">ann@x.org</a>|Skills:|Employment History:|Education:|" + kTable +
                        "<tr class = \"b\"><td>BS &lt;CS&gt;\n</td></tr></table>|Ann O'Neil");
  // The duration column is renamed everywhere in the page.
  const std::string history = CReportFilling::ProfileScreen("<$EMPHISTORY$>", Date(2011, 4, 1), full);
  // In the header the column title "YY.MM" has become "Years".
  EXPECT_NE(history.find("class=\"bb br\">Years</TD>"), std::string::npos) << history;
  // The replacement also reaches the period's own words: "did YY.MM work" reads "did Years work".
  // As the only period it is also the last, so its cell has no "bb" class.
  EXPECT_NE(history.find("<TD colspan = 5>did Years work</TD>"), std::string::npos) << history;
  EXPECT_EQ(history.find("YY.MM"), std::string::npos) << history;
}

// The number of users is not stored but added up from administrators, managers and recruiters: 1 +
// 2 + 3 = 6.
TEST(ReportFillingTest, StatisticsFillTotalsAndDates) {
  const DbStatisticsValues totals{4, 1, Date(2011, 4, 1, 14, 5, 9), 2, 1, 2, 3};
  const std::string page =
      "<$HEAD$>|<$RESUMES$>|<$INBOX$>|<$ACTIVE_PROJECTS$>|<$ADMIN_NUMBER$>|<$MANAGER_NUMBER$>|<$RECRUITERS_NUMBER$>|"
      "<$USERS_NUMBER$>|<$RECEIVED$>|<$DATEFROM$>|<$DATETO$>|<$DATE$>";
  // Differs from the received date in the totals, so a mix-up of <$RECEIVED$> and <$DATE$> would
  // be noticed.
  const DATE now = Date(2012, 6, 3, 8, 0, 1);
  struct Case {
    // The third member makes both ends print "n/a", even though both dates are set.
    ReportDates dates;
    const char* range;
  } cases[] = {
      {{Date(2010, 1, 2), Date(2011, 12, 31), false}, "01.02.10|12.31.11"},
      {{Date(2010, 1, 2), Date(2011, 12, 31), true}, "n/a|n/a"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CReportFilling::DbStatistics(page, now, totals, c.dates),
              std::string("Database Statistics|4|1|2|1|2|3|6|Friday, April 01, 2011 - 14:05:09|") + c.range +
                  "|Generated on Sunday, June 03, 2012 - 08:00:01");
    // The recruiter report shares the date range but not the heading: <$HEAD$> stays in the page,
    // and 7 goes into <$FREECANDIDATES$>.
    EXPECT_EQ(CReportFilling::RecStatistics("<$FREECANDIDATES$>|<$DATEFROM$>|<$DATETO$>|<$HEAD$>", now, {}, 7, c.dates),
              std::string("7|") + c.range + "|<$HEAD$>");
  }
}

// A received date of 0.0 would read as 30 December 1899 if it were formatted as an OLE date, so
// the page has to say "n/a".
TEST(ReportFillingTest, StatisticsWithoutAResumeInThePeriodShowNoDate) {
  const DbStatisticsValues none{0, 0, 0.0, 1, 1, 0, 0};
  EXPECT_EQ(CReportFilling::DbStatistics("<$RESUMES$>|<$RECEIVED$>", 0.0, none, {0.0, 0.0, true}), "0|n/a");
}

// Gives each test a template folder and an output folder of its own. The "Reports" folder below
// the output is not made here, so OpenOutputFolder has to create it.
class ReportFilesTest : public ::testing::Test {
 protected:
  // Creating "Maket/images" also creates "Maket", which the later writes need. The image lies one
  // level down to show that subfolders are not copied.
  void SetUp() override {
    fs::create_directories(templates_.Join("Maket/images"));
    WriteFile(templates_.Join("ResultScreen.kvt"), "<html><$BODY$></html>");
    WriteFile(templates_.Join("Maket/report.css"), "body {}");
    WriteFile(templates_.Join("Maket/images/logo.png"), "png");
  }
  std::string Reports() const { return out_.Join("Reports"); }

  TemporaryFolder templates_{"kvreporttpl"};
  TemporaryFolder out_{"kvreportout"};
  // Must stay below the two folders: members are initialised in the order of declaration, and this
  // one uses both paths.
  CReportFiles files_{templates_.path(), out_.Join("Reports")};
};

TEST_F(ReportFilesTest, PagesAndCompanionFilesGoIntoAPrivateFolder) {
  EXPECT_EQ(files_.ReadTemplate("ResultScreen"), "<html><$BODY$></html>");
  // A template that does not exist gives an empty text.
  EXPECT_EQ(files_.ReadTemplate("DbStatistics"), "");

  // Comes before copying and writing, which both put their files into this folder.
  ASSERT_TRUE(files_.OpenOutputFolder());
  struct stat folder {};
  // lstat looks at the entry itself, so a link in place of the folder would not pass for its
  // target.
  ASSERT_EQ(lstat(Reports().c_str(), &folder), 0);
  EXPECT_EQ(folder.st_mode & 0777, 0700u);

  files_.CopyTemplateFiles();
  EXPECT_EQ(ReadFile(Reports() + "/report.css"), "body {}");
  EXPECT_FALSE(fs::exists(Reports() + "/images"));

  // Only the part after the last slash or backslash is kept, control characters turn into
  // underscores and ".htm" is added. "../../evil" therefore lands inside the folder as "evil.htm".
  struct Case {
    const char* name;
    const char* file;
  } cases[] = {
      {"Ann_Smith", "Ann_Smith.htm"},
      {"../../evil", "evil.htm"},
      {"a\\b", "b.htm"},
      {"x\x01y", "x_y.htm"},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> path = files_.Write("page", c.name);
    ASSERT_TRUE(path) << c.name;
    EXPECT_EQ(*path, Reports() + "/" + c.file);
    EXPECT_EQ(ReadFile(*path), "page");
    struct stat file {};
    ASSERT_EQ(stat(path->c_str(), &file), 0);
    // Readable and writable by the owner only, whatever the name was.
    EXPECT_EQ(file.st_mode & 0777, 0600u) << c.name;
  }
  // Written again, the page replaces the old one.
  ASSERT_TRUE(files_.Write("new", "Ann_Smith"));
  // "new" is shorter than "page", so writing over the old file without cutting it would leave
  // "newe".
  EXPECT_EQ(ReadFile(Reports() + "/Ann_Smith.htm"), "new");
}

// The links are placed after the folder is opened, under exactly the names that the page and the
// copied style sheet would take.
TEST_F(ReportFilesTest, SymbolicLinksArePlantedInVain) {
  ASSERT_TRUE(files_.OpenOutputFolder());
  const std::string victim = out_.Join("victim.txt");
  WriteFile(victim, "keep");
  ASSERT_EQ(symlink(victim.c_str(), (Reports() + "/ResultScreen.htm").c_str()), 0);
  ASSERT_EQ(symlink(victim.c_str(), (Reports() + "/report.css").c_str()), 0);

  // The page is refused with an empty result; no other name is tried.
  EXPECT_FALSE(files_.Write("<html>", "ResultScreen"));
  files_.CopyTemplateFiles();
  // Covers both attempts, since neither the page nor the style sheet may reach the file behind the
  // links.
  EXPECT_EQ(ReadFile(victim), "keep");

  // A reports folder that is a link to another folder is refused.
  TemporaryFolder elsewhere("kvreportother");
  ASSERT_EQ(symlink(elsewhere.path().c_str(), out_.Join("Linked").c_str()), 0);
  // The target is an ordinary folder, so the refusal rests on the link alone.
  EXPECT_FALSE(CReportFiles(templates_.path(), out_.Join("Linked")).OpenOutputFolder());
}

}  // namespace
