// The four HTML reports against a test database: the result list and the
// shown candidate's profile from the result form, the database and the
// recruiters statistics from the main window. Each page is read back from
// the private reports folder and handed to a stand-in for xdg-open; values
// from the database show escaped, a planted symbolic link is not followed
// and a missing template is reported.

#include <sys/stat.h>
#include <unistd.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTextBrowser>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "../KnownCandidates.h"
#include "ChildWidgets.h"
#include "flow/testing/LoggedOnTest.h"
#include "manager/controls/CommandIds.h"
#include "manager/controls/CommandRights.h"
#include "manager/controls/CommandTable.h"
#include "manager/controls/ErrorMessageDlg.h"
#include "manager/controls/LoginInfo.h"
#include "manager/controls/ParserLease.h"
#include "manager/controls/RecordListCtrl.h"
#include "manager/reports/CustomReport.h"
#include "manager/results/FormResult.h"
#include "manager/results/PageResultScreen.h"
#include "manager/search/UdfForm.h"
#include "manager/shell/MainFrame.h"
#include "manager/shell/PageTable.h"
#include "manager/shell/ReportDateDlg.h"
#include "manager/shell/ViewManager.h"
#include "testing/EnvironmentScope.h"
#include "testing/TemporaryFolder.h"
#include "testing/gui/ModalScript.h"
#include "testing/gui/WindowSnapshots.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLatestResumes = 1;

// Reads the bytes unchanged. A file that cannot be opened gives an empty string and no error, so
// callers that need the file check for it separately.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The boxes and error messages a command shows, every one answered.
struct Shown {
  std::vector<std::string> errors;
};

// Drives the real main window. Run sends a command and answers its windows, the report is written
// below the test's home folder, and the script standing in for xdg-open adds the page's path to a
// log. OpenedPage waits for that entry and reads the page back.
class HtmlReportsTest : public LoggedOnTest {
 protected:
  void SetUp() override {
    LoggedOnTest::SetUp();
    {
      std::ofstream script(bin_.Join("xdg-open"));
      // Each argument is added to the log on its own line, so the log lists the opened pages in
      // their order.
      script << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$KV_FAKE_OPEN_LOG\"\n";
    }
    chmod(bin_.Join("xdg-open").c_str(), 0755);
    InsertKnownCandidates(world_, CurrentUserId());
    // Ann has a full profile with one stored period cut from her resume;
    // Carl's name and address come from a hostile mail.
    world_.Sql(
        "UPDATE candidate SET email = 'ann@example.com', phone = '555-0101', location = 'San Jose', salary = 85000,"
        " education_level = 'Bachelor', resume_text = E'Acme 2001: wrote <b>Java</b> & more.\\nEducation: BS <CS>, "
        "MIT',"
        " begin_offset_edu = 37, end_offset_edu = 60 WHERE id = 101;"
        "INSERT INTO employment (candidate_id, begin_date, end_date, title, companies, skills, begin_offset,"
        " end_offset) VALUES (101, '2001-01-01', '2002-01-01', 'Developer', '<Acme>', 'TestJava', 0, 36);"
        "UPDATE candidate SET first_name = '<script>x</script>', email = 'javascript:alert(1)' WHERE id = 104;");
    std::string error;
    // The user and the commands not permitted are set before the main window is built. The start
    // views come after it, because Search looks its form up among them.
    ASSERT_TRUE(gc_user.Init(Bstr(kLogin), Bstr(kPassword), error)) << error;
    SetNonPermittedCommands(CLoginInfo::kAdministrator);
    frame_ = std::make_unique<CMainFrame>(CLoginInfo::kAdministrator);
    frame_->CreateStartViews();
    frame_->show();
  }
  void TearDown() override {
    // The window is destroyed before the shared parser is released, so none of its forms is left
    // by then.
    frame_.reset();
    ReleaseSharedParser();
  }

  // Sets form_, so a test that uses form_ has to call this first.
  void Search() {
    auto* search = qobject_cast<CUdfForm*>(frame_->ViewManager().View(CPageTable::Find(18)->slot));
    ASSERT_TRUE(search);
    form_ = CFormResult::Of(*frame_);
    ASSERT_TRUE(form_);
    // The spy is connected before the search starts. Its wait counts only signals that arrive
    // while it waits, so the search has to finish through the event loop after Search has
    // returned.
    QSignalSpy finished(search, &CUdfForm::SearchFinished);
    ASSERT_TRUE(search->Search(kLatestResumes));
    ASSERT_TRUE(finished.wait(20000));
  }

  // Runs the action, answering every window it opens: the report dates as
  // given, error messages recorded and closed.
  Shown Run(const std::function<void()>& action, bool anyDate = true) {
    Shown shown;
    // The handler runs while the action is still blocked in a modal window. It fills in the date
    // dialog and presses its button, keeps the text of an error window, and closes whatever else
    // comes up. It refers to shown, which is declared first and so outlives it.
    ModalScript script([&](QWidget& modal) {
      if (auto* dates = qobject_cast<CReportDateDlg*>(&modal)) {
        // The range runs from seven days ago to tomorrow, so everything received today lies inside
        // it. The dates are set even when the box for any date is ticked.
        Child<QDateEdit>(*dates, "dateFrom")->setDate(QDate::currentDate().addDays(-7));
        Child<QDateEdit>(*dates, "dateTo")->setDate(QDate::currentDate().addDays(1));
        Child<QCheckBox>(*dates, "anyDate")->setChecked(anyDate);
        Child<QPushButton>(*dates, "ok")->click();
        return;
      }
      if (auto* error = qobject_cast<CErrorMessageDlg*>(&modal)) shown.errors.push_back(error->GetText());
      modal.close();
    });
    action();
    // GoogleTest evaluates the streamed part only when the check fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(script.Boxes().empty()) << script.Boxes().front();
    return shown;
  }

  std::string Reports() const { return home_.Join("manager/Common Data/Temp/Reports"); }
  // A log that does not exist gives an empty list, so the tests can use it to show that no page
  // was opened.
  std::vector<std::string> Opened() const {
    std::vector<std::string> paths;
    std::ifstream in(log_);
    for (std::string line; std::getline(in, line);) paths.push_back(line);
    return paths;
  }
  // The page the stand-in browser was last given, once it was given one.
  std::string OpenedPage(std::size_t count) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return Opened().size() >= count; }, 10000));
    if (Opened().size() < count) return {};
    const std::string path = Opened()[count - 1];
    // The parent folder must be exactly the reports folder. A slash from a candidate's name that
    // got into the file name would give another parent and fail here.
    EXPECT_EQ(fs::path(path).parent_path(), fs::path(Reports())) << path;
    struct stat file {};
    // lstat looks at the entry itself, so a symbolic link in place of the page would be seen as a
    // link and not pass for the file behind it.
    EXPECT_EQ(lstat(path.c_str(), &file), 0) << path;
    EXPECT_EQ(file.st_mode & 0777, 0600u) << path;
    Picture(path);
    return ReadFile(path);
  }

  // With KV_SCREENSHOT_DIR set and a Chromium at hand, the page as a browser shows it.
  void Picture(const std::string& path) {
    const QString folder = qEnvironmentVariable("KV_SCREENSHOT_DIR");
    const QString chromium = QStandardPaths::findExecutable("chromium");
    if (folder.isEmpty() || chromium.isEmpty()) return;
    const QString name = QString::fromStdString("report-" + fs::path(path).stem().string());
    QProcess browser;
    browser.start(chromium,
                  {"--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                   "--screenshot=" + folder + "/" + QString(name).replace(QRegularExpression("[^\\w.-]"), "_") + ".png",
                   "--window-size=1200,900", "file://" + QString::fromStdString(path)});
    if (!browser.waitForFinished(60000)) browser.kill();
  }

  // The order of these members matters. The log path and the environment values are built from the
  // two folders, so the folders come first. Destruction runs the other way round, so the window
  // goes before the variables and the folders go last.
  TemporaryFolder home_{"kvreporthome"};
  TemporaryFolder bin_{"kvreportbin"};
  std::string log_ = bin_.Join("opened.log");
  EnvironmentScope homeVariable_{"KV_HOME", home_.path()};
  EnvironmentScope path_{"PATH", bin_.path() + ":" + std::getenv("PATH")};
  EnvironmentScope logVariable_{"KV_FAKE_OPEN_LOG", log_};
  std::unique_ptr<CMainFrame> frame_;
  CFormResult* form_ = nullptr;
};

TEST_F(HtmlReportsTest, TheCandidatesReportListsTheResultRowsEscaped) {
  Search();
  // The report lists what the result list holds, so the four rows are made sure of before the
  // command is sent.
  ASSERT_EQ(form_->ResultPage().ResultList().GetItemCount(), 4);
  EXPECT_TRUE(Run([&] { frame_->OnCommand(cmd::kCandidatesReport); }).errors.empty());
  const std::string page = OpenedPage(1);
  EXPECT_EQ(Opened(), std::vector<std::string>{Reports() + "/ResultScreen.htm"});
  EXPECT_TRUE(Contains(page, "<title>Result Screen</title>")) << page;
  // Newest first; the last row in the last-row classes.
  EXPECT_TRUE(Contains(page, "<TR class=\"a\"><TD class=\"bb br\">Ann Smith</TD>")) << page;
  EXPECT_TRUE(Contains(page, "<TR class=\"b\"><TD class=\"bb br\">Anna Smithers</TD>")) << page;
  EXPECT_TRUE(Contains(page, "<TR class=\"a\"><TD class=\"bb br\">Bob Jones</TD>")) << page;
  // The last row's first cell has only the class "br", where the rows above have "bb br". The name
  // from the database appears with its angle brackets escaped.
  EXPECT_TRUE(Contains(page, "<TR class=\"b\"><TD  class=\"br\">&lt;script&gt;x&lt;/script&gt; O'Neil</TD>")) << page;
  // Searching the whole page also covers places other than the name cell, such as the title.
  EXPECT_FALSE(Contains(page, "<script>")) << page;
  EXPECT_TRUE(Contains(page, "Generated on ")) << page;
  // The style sheet beside the page, the folder private.
  EXPECT_EQ(ReadFile(Reports() + "/report.css").substr(0, 2), "/*");
  struct stat folder {};
  ASSERT_EQ(lstat(Reports().c_str(), &folder), 0);
  EXPECT_TRUE(S_ISDIR(folder.st_mode));
  EXPECT_EQ(folder.st_mode & 0777, 0700u);
}

TEST_F(HtmlReportsTest, TheResumeReportPrintsTheShownProfile) {
  Search();
  CRecordListCtrl& list = form_->ResultPage().ResultList();
  // The list has the newest candidate first, which is Ann, so row 0 puts her profile on the form
  // that the report prints.
  list.SelectRow(0);
  EXPECT_TRUE(Run([&] { frame_->OnCommand(cmd::kResumeReport); }).errors.empty());
  const std::string ann = OpenedPage(1);
  EXPECT_EQ(Opened().back(), Reports() + "/Ann_Smith.htm");
  for (const char* part : {
           "<title>Profile Screen - Ann Smith</title>",
           "<a href = \"mailto:ann@example.com\">ann@example.com</a>",
           ">555-0101</td>",
           ">San Jose, CA</td>",
           ">85000.00</td>",
           ">Bachelor</td>",
           "<h2>Skills:</h2>",
           ">TestJava</TD>",
           "<h2>Employment History:</h2>",
           ">Years</TD>",
           ">Developer</TD>",
           ">&lt;Acme&gt;</TD>",
           // The stored period's text, cut from the resume by its offsets.
           "<TD colspan = 5>Acme 2001: wrote &lt;b&gt;Java&lt;/b&gt; &amp; more.</TD>",
           "<h2>Education:</h2>",
           "<td>Education: BS &lt;CS&gt;, MIT</td>",
       })
    EXPECT_TRUE(Contains(ann, part)) << part << "\n" << ann;
  // The history's heading says "Years" in this report, so the label for the years.months form must
  // not appear.
  EXPECT_FALSE(Contains(ann, "YY.MM"));

  // Carl's name and address came from outside: shown as text, no link, and
  // the page's file name stays inside the reports folder.
  frame_->OnCommand(cmd::toolbar::kLastCandidate);
  EXPECT_TRUE(Run([&] { frame_->OnCommand(cmd::kResumeReport); }).errors.empty());
  const std::string carl = OpenedPage(2);
  EXPECT_TRUE(Contains(carl, "<h1>Profile Screen: &lt;script&gt;x&lt;/script&gt; O'Neil</h1>")) << carl;
  EXPECT_TRUE(Contains(carl, ">javascript:alert(1)</td>")) << carl;
  // The stored address is not one to write to, so it has to appear as plain text, while Ann's
  // became a mailto link above.
  EXPECT_FALSE(Contains(carl, "mailto:")) << carl;
  EXPECT_FALSE(Contains(carl, "<script>")) << carl;
  // No stored period and no education: those sections have no heading.
  EXPECT_TRUE(Contains(carl, "<h2></h2>\n<div class=\"frame\"></div>")) << carl;
}

TEST_F(HtmlReportsTest, StatisticsComeFromTheDatabase) {
  struct Case {
    int command;
    bool anyDate;
    std::vector<std::string> parts;
  };
  // Formed from the same two days that Run puts into the dialog, so the heading of the limited
  // reports can be compared exactly.
  const std::string from = QDate::currentDate().addDays(-7).toString("MM.dd.yy").toStdString();
  const std::string to = QDate::currentDate().addDays(1).toString("MM.dd.yy").toStdString();
  // The two states are fetched by their lowest and highest id, so no id is written into the test.
  // The state and the login in angle brackets check that the statistics escape them too.
  world_.Sql(
      "INSERT INTO candidate_status (status_name) VALUES ('Submitted'), ('<Hired>');"
      "UPDATE candidate SET status = (SELECT min(id) FROM candidate_status) WHERE id = 101;"
      "UPDATE candidate SET status = (SELECT max(id) FROM candidate_status) WHERE id = 103;"
      "INSERT INTO app_user (login, first_name, middle_name, last_name, access_level)"
      " VALUES ('<rita>', 'Rita', 'R', 'Rowe', 2)");
  // The figures of the two reports agree. For all dates the tester has 2, Rita 0 and 2 have no
  // recruiter, which makes the 4 received. In the limited range it is 1 and 1, which makes 2.
  const std::vector<Case> cases = {
      {cmd::kDatabaseStatistics,
       true,
       {"From n/a to n/a", "Resumes received:</td><td class=\"bb\">4</td>",
        "Active projects:</td><td class=\"bb\">0</td>", "Administrators:</td><td class=\"bb\">1</td>",
        "Managers:</td><td class=\"bb\">0</td>", "Recruiters:</td><td class=\"bb\">1</td>", "Users:</td><td>2</td>"}},
      // The last seven days: candidates received 1 and 5 days ago.
      {cmd::kDatabaseStatistics,
       false,
       {"From " + from + " to " + to, "Resumes received:</td><td class=\"bb\">2</td>"}},
      // Ann (101, Submitted) and Bob (103, <Hired>) are the tester's; nobody
      // took 102 (5 days ago) and 104 (20 days ago).
      {cmd::kRecruitersStatistics,
       true,
       {"From n/a to n/a", "tester (Terry Tester) - Administrator",
        "<TD class = \"bb br\" width= 50%>Submitted</TD><TD class = \"bb\">1</TD>",
        "<TD class = \"bb br\" width= 50%>&lt;Hired&gt;</TD><TD class = \"bb\">1</TD>",
        "<TD><B>Total Candidates</B></TD><TD><B>2</B></TD>", "&lt;rita&gt; (Rita Rowe) - Recruiter",
        "<TD><B>Total Candidates</B></TD><TD><B>0</B></TD>", "Candidates without a recruiter: <b>2</b>"}},
      // Only Ann (1 day ago) of the tester's falls in the last seven days.
      {cmd::kRecruitersStatistics,
       false,
       {"From " + from + " to " + to, "<TD><B>Total Candidates</B></TD><TD><B>1</B></TD>",
        "Candidates without a recruiter: <b>1</b>"}},
  };
  // Counts on over all cases, because the log is never emptied and each report adds one line to
  // it.
  std::size_t opened = 0;
  for (const Case& c : cases) {
    EXPECT_TRUE(Run([&] { frame_->OnCommand(c.command); }, c.anyDate).errors.empty());
    const std::string page = OpenedPage(++opened);
    // The file name depends on the kind of report only, so the limited run writes to the same path
    // as the run for all dates before it.
    EXPECT_EQ(Opened().back(),
              Reports() + (c.command == cmd::kDatabaseStatistics ? "/DbStatistics.htm" : "/RecStatistics.htm"));
    for (const std::string& part : c.parts) EXPECT_TRUE(Contains(page, part)) << part << "\n" << page;
    EXPECT_FALSE(Contains(page, "<rita>")) << page;
    // The report as a browser draws it, for whoever looks at the pictures.
    QTextBrowser shown;
    shown.resize(760, 560);
    shown.setHtml(QString::fromStdString(page));
    WindowSnapshots::Save(&shown, QStringLiteral("Report%1").arg(opened));
  }

  // Cancelling the dates runs no report.
  bool asked = false;
  // Run would confirm the date dialog, so this part uses a script of its own that closes it.
  ModalScript script([&](QWidget& modal) {
    asked = asked || qobject_cast<CReportDateDlg*>(&modal) != nullptr;
    modal.close();
  });
  frame_->OnCommand(cmd::kReports);
  // Gives a browser started by mistake time to write its line; the count is compared only after
  // that.
  QTest::qWait(200);
  EXPECT_TRUE(asked);
  EXPECT_EQ(Opened().size(), opened);
}

TEST_F(HtmlReportsTest, ALinkPlantedAtTheReportsPathIsNotFollowed) {
  Search();
  fs::create_directories(Reports());
  // The folder gets the owner's rights alone, as the program itself leaves it, so the link is the
  // only thing out of the ordinary and must be the reason for the error.
  fs::permissions(Reports(), fs::perms::owner_all, fs::perm_options::replace);
  const std::string victim = home_.Join("victim.txt");
  std::ofstream(victim) << "keep";
  ASSERT_EQ(symlink(victim.c_str(), (Reports() + "/ResultScreen.htm").c_str()), 0);

  const Shown shown = Run([&] { frame_->OnCommand(cmd::kCandidatesReport); });
  // The message names the page's full path. Exactly one error is expected, so the command stops
  // there and does not go on to open the page.
  EXPECT_EQ(shown.errors,
            std::vector<std::string>{"The report could not be written: " + Reports() + "/ResultScreen.htm"});
  QTest::qWait(200);
  EXPECT_TRUE(Opened().empty());
  EXPECT_EQ(ReadFile(victim), "keep");
  // The link is still there and its target still reads "keep", so the report neither wrote through
  // the link nor replaced it.
  EXPECT_TRUE(fs::is_symlink(Reports() + "/ResultScreen.htm"));
}

TEST_F(HtmlReportsTest, AMissingTemplateIsReportedAndNothingOpened) {
  Search();
  TemporaryFolder noTemplates("kvreportnone");
  // The report object is built by hand, because the main window's commands use the program's own
  // templates. This one gets an empty template folder but the usual reports folder.
  CCustomReport report(CReportFiles(noTemplates.path(), Reports()));
  struct Case {
    const char* label;
    std::function<void()> run;
    const char* templateName;
  } cases[] = {
      {"result screen", [&] { report.RunResultScreen(form_->ResultPage().ResultList()); }, "ResultScreen"},
      {"recruiters", [&] { report.RunRecruiter(0, 0, true); }, "RecStatistics"},
      {"database", [&] { report.RunDbaseStatistics(0, 0, true); }, "DbStatistics"},
  };
  for (const Case& c : cases) {
    // Run is used here for its record of error windows; no date dialog comes up, since the dates
    // are passed to the calls directly.
    const Shown shown = Run(c.run);
    // Each call must name the template it missed, with its folder and the ending .kvt, so a report
    // that asks for the wrong template fails under its label.
    EXPECT_EQ(shown.errors, std::vector<std::string>{"The report template could not be read: " + noTemplates.path() +
                                                     "/" + c.templateName + ".kvt"})
        << c.label;
  }
  QTest::qWait(200);
  EXPECT_TRUE(Opened().empty());
  // The template is needed before anything is written, so no empty page may be left behind in the
  // reports folder.
  EXPECT_FALSE(fs::exists(Reports() + "/RecStatistics.htm"));
}

}  // namespace
