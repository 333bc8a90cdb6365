// The home page in the main window against a test database: what an
// administrator and a recruiter see, the messages table with a subject that
// looks like markup, and the page's links running the client's commands.

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <filesystem>

#include "../KnownCandidates.h"
#include "flow/testing/LoggedOnTest.h"
#include "manager/controls/AppPaths.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/CommandRights.h"
#include "manager/controls/LoginInfo.h"
#include "manager/controls/ParserLease.h"
#include "manager/controls/RecordListCtrl.h"
#include "manager/controls/SharedCollections.h"
#include "manager/controls/WizardDialog.h"
#include "manager/projects/MasterProjectDlg.h"
#include "manager/projects/Project1.h"
#include "manager/results/FormResult.h"
#include "manager/results/PageResultScreen.h"
#include "manager/search/UdfForm.h"
#include "manager/shell/CheckUpdatesDlg.h"
#include "manager/shell/FormMain.h"
#include "manager/shell/HomeLink.h"
#include "manager/shell/MainFrame.h"
#include "manager/shell/PageTable.h"
#include "manager/shell/ViewManager.h"
#include "sharedgui/HelpWindow.h"
#include "testing/DesktopOpenerStandIn.h"
#include "testing/EnvironmentScope.h"
#include "testing/TemporaryFolder.h"
#include "testing/gui/ModalScript.h"
#include "testing/gui/WindowSnapshots.h"

namespace {

// Holds a tag, an ampersand and quotes, each of which HTML would read as markup. SetUp() puts it
// between $$ marks, so SQL needs no escaping; a new value must not contain $$ itself.
constexpr const char* kMarkupSubject = "<b>&\"x\"";

// Runs the real main frame without the logon dialog. SetUp() stores the users and messages,
// OpenFrame() logs one user on and finds the home page, and the tests then send links with Click()
// and read the result from Shown(), the database or g_nCurrentPage. Nothing that uses home_ works
// before OpenFrame().
class HomePageTest : public LoggedOnTest {
 protected:
  void SetUp() override {
    LoggedOnTest::SetUp();
    const std::string tester = std::to_string(CurrentUserId());
    InsertKnownCandidates(world_, CurrentUserId());
    // Three messages from rita to the tester, and none to rita. The ages fix the order of the
    // table, newest first: the unread one is item 0, 'Bob is free' item 1. The third is archived,
    // so the tester's page lists 2 of 3. Rita's quote is doubled for SQL only; her password has a
    // single one.
    world_.Sql(
        "INSERT INTO app_user (login, password_hash, first_name, last_name, access_level) VALUES"
        " ('rita', crypt('Rita''s secret 2', gen_salt('bf', 4)), 'Rita', 'Recruiter', 2);"
        "INSERT INTO message (candidate_id, from_id, to_id, subject, body, is_read, archive, sent) VALUES"
        " (101, (SELECT id FROM app_user WHERE login = 'rita'), " +
        tester + ", $$" + kMarkupSubject +
        "$$, 'Call her', false, false, localtimestamp - interval '1 hour'),"
        " (103, (SELECT id FROM app_user WHERE login = 'rita'), " +
        tester +
        ", 'Bob is free', 'Really', true, false, localtimestamp - interval '2 hours'),"
        " (104, (SELECT id FROM app_user WHERE login = 'rita'), " +
        tester + ", 'Old news', 'Done', true, true, localtimestamp - interval '3 days')");
  }
  // The frame goes first, while the globals its views may use are still there. Those globals
  // outlive the fixture, so the rights go back to level 0, the administrator's; otherwise a
  // recruiter's barred commands would carry over to the next test.
  void TearDown() override {
    frame_.reset();
    g_pIProjects.Reset();
    SetNonPermittedCommands(0);
    ReleaseSharedParser();
  }

  // Logs on and builds the frame for that user's access level. A test that changes user resets
  // frame_ first, since the assignment below would otherwise build the new frame while the old one
  // still exists. The return type is void because the ASSERT macros need it; a failed one leaves
  // this method, not the test.
  void OpenFrame(const char* login, const char* password) {
    std::string error;
    ASSERT_TRUE(gc_user.Init(Bstr(login), Bstr(password), error)) << error;
    SetNonPermittedCommands(gc_user.GetAccessLevel());
    frame_ = std::make_unique<CMainFrame>(gc_user.GetAccessLevel());
    frame_->CreateStartViews();
    frame_->SwitchPage(CPageTable::kHomePage);
    frame_->show();
    home_ = qobject_cast<CFormMain*>(frame_->ViewManager().View(CPageTable::kHomePage));
    ASSERT_TRUE(home_);
  }

  // Emits the browser's own signal instead of moving a mouse, so a test can also send a link that
  // the page does not show.
  void Click(const char* url) { emit home_->Browser().anchorClicked(QUrl(QString::fromUtf8(url))); }
  // Opens the page's context menu as a right click does and chooses the
  // entry `choice` with the keyboard (none: the menu is closed with Escape).
  // Gives the entries, a disabled one marked so.
  QStringList ChooseFromContextMenu(const QString& choice) {
    QStringList entries;
    // Queued before the signal is emitted, because the open menu holds up the emit below and the
    // timer fires in the menu's event loop. The captured references stay valid for the same
    // reason: entries is returned only after the menu has closed.
    QTimer::singleShot(0, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      // The trailing void() gives the whole expression the type void, so that a failure can be
      // reported and the lambda left in one statement.
      if (!menu) return ADD_FAILURE() << "no menu", void();
      QAction* chosen = nullptr;
      for (QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        // The & marks the keyboard mnemonic in an action's text; without it the entries compare
        // with plain words.
        const QString text = action->text().remove('&');
        entries << (action->isEnabled() ? text : text + " (disabled)");
        if (text == choice) chosen = action;
      }
      // The menu has to be closed in this case too, or the emit that opened it would not return.
      if (!chosen) return QTest::keyClick(menu, Qt::Key_Escape);
      menu->setActiveAction(chosen);
      QTest::keyClick(menu, Qt::Key_Return);
    });
    emit home_->Browser().customContextMenuRequested(QPoint(10, 10));
    return entries;
  }
  // The text as rendered, with tags gone and entities decoded. PageText() is the other view: the
  // HTML, where hrefs and leftover markers can be found.
  std::string Shown() const { return home_->Browser().toPlainText().toStdString(); }
  static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
  // Moves on by one character after a hit, so overlapping hits count: "aa" is found twice in
  // "aaa".
  static int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
  }

  // The page is written into the program folder: the test's own.
  TemporaryFolder homeFolder_{"kvhome"};
  // Declared after homeFolder_ because it needs its path; members are destroyed in reverse, so the
  // variable is put back before the folder goes.
  EnvironmentScope homeVariable_{"KV_HOME", homeFolder_.path()};
  std::unique_ptr<CMainFrame> frame_;
  // Not owned: it points to the frame's view and is valid only until frame_ is reset.
  CFormMain* home_ = nullptr;
};

TEST_F(HomePageTest, EachAccessLevelSeesItsOwnBlocks) {
  struct Case {
    const char* login;
    const char* password;
    const char* user;
    bool mayCreateProjects;
    int messages;
    const char* picture;
  };
  const Case cases[] = {
      {kLogin, kPassword, "Welcome, Terry Tester (Administrator)", true, 2, "HomePage_Administrator"},
      {"rita", "Rita's secret 2", "Welcome, Rita Recruiter (Recruiter)", false, 0, "HomePage_Recruiter"},
  };
  for (const Case& c : cases) {
    OpenFrame(c.login, c.password);
    const std::string page = home_->PageText();
    const std::string shown = Shown();
    EXPECT_TRUE(Has(shown, c.user)) << shown;
    // The link is looked for in the HTML and its words in the rendered text, so neither a dead
    // label nor a link without a label passes.
    EXPECT_EQ(Has(page, "kvhome:[#NEW_PROJECT#]"), c.mayCreateProjects) << c.login;
    EXPECT_EQ(Has(shown, "Create new project"), c.mayCreateProjects) << c.login;
    // Every block marker is handled; the message links keep theirs.
    EXPECT_EQ(Count(page, "[#START_"), Count(page, "[#START_SHOW_ITEM#]") + Count(page, "[#START_DEL_ITEM#]"));
    EXPECT_EQ(Count(page, "[#START_SHOW_ITEM#]"), c.messages) << c.login;
    EXPECT_FALSE(Has(page, "[#CUR_NAME#]"));
    // Every link the page shows does something.
    const QRegularExpression link(R"re(href="kvhome:([^"]*)")re");
    for (const QRegularExpressionMatch& match : link.globalMatch(QString::fromStdString(page))) {
      const CHomeLink target(match.captured(1).toStdString());
      EXPECT_NE(target.GetAction(), CHomeLink::Action::None) << match.captured(1).toStdString();
      // This action is known to CHomeLink but does nothing when clicked, so the check for None
      // would let it through.
      EXPECT_NE(target.GetAction(), CHomeLink::Action::ProjectSubmissions) << c.login;
    }
    // Four resumes are stored, the newest a day ago.
    EXPECT_TRUE(Has(shown, "Resumes stored: 4")) << shown;
    // The English locale is fixed so that the month's name does not depend on the machine. What
    // follows the dash is not compared.
    const QString yesterday = QLocale(QLocale::English).toString(QDate::currentDate().addDays(-1), "MMMM dd, yyyy");
    EXPECT_TRUE(Has(shown, "Last resume received: " + yesterday.toStdString() + " - ")) << shown;
    WindowSnapshots::Save(frame_.get(), c.picture);
    frame_.reset();
  }
}

// "Create new project", as the page's link and in its context menu (after
// Refresh, Planner Manager and Sets of Filters), runs the new-project
// wizard: a wizard closed leaves the home page, a project made shows the
// projects page. A recruiter's page has no link, and its menu offers the
// command disabled.
TEST_F(HomePageTest, CreateNewProjectRunsTheWizardFromTheLinkAndTheMenu) {
  ASSERT_EQ(CreateInstance(CLSID_ProjectsObj, &g_pIProjects), S_OK);
  OpenFrame(kLogin, kPassword);
  int wizards = 0;
  // Set up before the first click, since an open wizard holds up the code that opened it. The
  // first wizard is closed, the second filled in and finished. The script stays active to the end,
  // so the count would also rise if the recruiter got a wizard.
  ModalScript script([&](QWidget& modal) {
    auto* wizard = qobject_cast<CMasterProjectDlg*>(&modal);
    if (!wizard) return ADD_FAILURE() << modal.metaObject()->className(), modal.close(), void();
    if (++wizards == 1) return wizard->GetButton(CWizardDialog::kIdClose)->click();
    wizard->findChild<CProject1*>()->NameEdit()->setText("From the home page");
    // Next is pressed three times, for steps 1, 2 and 3, before Finish ends the wizard.
    for (int step = 1; step < 4; ++step) wizard->GetButton(CWizardDialog::kIdNext)->click();
    wizard->GetButton(CWizardDialog::kIdFinish)->click();
  });
  Click("kvhome:[#NEW_PROJECT#]");
  EXPECT_EQ(wizards, 1);
  EXPECT_EQ(g_nCurrentPage, CPageTable::kHomePage);
  EXPECT_EQ(world_.Scalar("SELECT count(*) FROM project"), "0");

  const QStringList entries = ChooseFromContextMenu("Create new project");
  EXPECT_EQ(entries, (QStringList{"Refresh", "Planner Manager", "Sets of Filters", "Create new project"}));
  EXPECT_EQ(wizards, 2);
  EXPECT_EQ(world_.Scalar("SELECT name FROM project"), "From the home page");
  EXPECT_EQ(g_nCurrentPage, 11);
  frame_.reset();
  g_pIProjects.Reset();

  OpenFrame("rita", "Rita's secret 2");
  // The link is sent although this page does not show it: the command itself has to refuse, and
  // wizards stays at 2.
  Click("kvhome:[#NEW_PROJECT#]");
  EXPECT_EQ(ChooseFromContextMenu({}),
            (QStringList{"Refresh", "Planner Manager", "Sets of Filters", "Create new project (disabled)"}));
  EXPECT_EQ(wizards, 2);
}

TEST_F(HomePageTest, MessagesTableShowsTheSubjectsAsText) {
  OpenFrame(kLogin, kPassword);
  const std::string shown = Shown();
  EXPECT_TRUE(Has(shown, "New messages")) << shown;
  EXPECT_TRUE(Has(shown, "You have unread messages: 1")) << shown;
  EXPECT_TRUE(Has(shown, "Archive: 1")) << shown;
  // Put into the page unescaped, <b> would be taken as a tag and vanish from the rendered text,
  // leaving only the characters after it.
  EXPECT_TRUE(Has(shown, kMarkupSubject)) << "the subject is shown as it was written: " << shown;
  EXPECT_TRUE(Has(shown, "Bob is free"));
  EXPECT_TRUE(Has(shown, "Rita Recruiter"));
  EXPECT_FALSE(Has(shown, "Old news")) << "archived messages are listed only after the archive link";

  Click("kvhome:[#LINK_ARCHIVE#]");
  EXPECT_EQ(home_->ArchiveFlag(), 1);
  EXPECT_TRUE(Has(Shown(), "Archive messages"));
  EXPECT_TRUE(Has(Shown(), "Old news"));
  EXPECT_FALSE(Has(Shown(), "Bob is free"));
  Click("kvhome:[#LINK_UNREAD_MESS#]");
  EXPECT_EQ(home_->ArchiveFlag(), 0);
  EXPECT_TRUE(Has(Shown(), "Bob is free"));

  // A new message shows after the shell's refresh, only while the home page is the page shown.
  world_.Sql("INSERT INTO message (to_id, subject) VALUES (" + std::to_string(CurrentUserId()) + ", 'Fresh one')");
  // Any page but the home page would do. Shown() still reads the hidden browser, so the old text
  // proves that the refresh left it alone.
  frame_->SwitchPage(24);
  RefreshHomePage();
  EXPECT_FALSE(Has(Shown(), "Fresh one"));
  frame_->SwitchPage(CPageTable::kHomePage);
  RefreshHomePage();
  EXPECT_TRUE(Has(Shown(), "Fresh one"));
}

TEST_F(HomePageTest, LinksSwitchPagesOnlyFromThePagesOwnScheme) {
  OpenFrame(kLogin, kPassword);
  struct Case {
    const char* url;
    int page;
  };
  // Page 0 is the home page, so 0 means that the click led nowhere.
  const Case cases[] = {
      {"kvhome:[#PLANNER#]", 24},
      {"kvhome:[#SOF#]", 18},
      {"kvhome:[#LINK_PROJECT_SUBM#]", 0},  // known, does nothing
      {"http://www.example.com/[#PLANNER#]", 0},
      {"file:///tmp/[#SOF#]", 0},
      {"kvhome:[#UNKNOWN#]", 0},
  };
  for (const Case& c : cases) {
    // Back to the home page each time, or the page opened by the case before would hide whether
    // this click did anything.
    frame_->SwitchPage(CPageTable::kHomePage);
    Click(c.url);
    EXPECT_EQ(g_nCurrentPage, c.page) << c.url;
  }

  // Once the browser shows anything but the page the client made, no link runs.
  const QString other = QString::fromStdString(CAppPaths().GetFilesFolder() + "other.htm");
  // The file lies in the client's own files folder and its link has the right scheme, so neither
  // of these is what bars the click. The same link opened page 24 in the first case above.
  QFile file(other);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("<a href=\"kvhome:[#PLANNER#]\">planner</a>");
  file.close();
  home_->Browser().setSource(QUrl::fromLocalFile(other));
  frame_->SwitchPage(CPageTable::kHomePage);
  Click("kvhome:[#PLANNER#]");
  EXPECT_EQ(g_nCurrentPage, 0);
}

TEST_F(HomePageTest, MessageLinksOpenAndRemoveTheMessage) {
  OpenFrame(kLogin, kPassword);
  // Newest first: item 0 is the unread message about candidate 101.
  Click("kvhome:[#START_SHOW_ITEM#]0[#END_SHOW_ITEM#]");
  EXPECT_EQ(g_nCurrentPage, 4);
  CFormResult* result = CFormResult::Of(*frame_);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->Tabs().currentIndex(), CFormResult::kMessagesTab);
  EXPECT_EQ(result->ResultPage().RowCount(), 1);
  EXPECT_EQ(result->ResultPage().ResultList().GetItemText(0, 0), "Ann Smith");
  // Candidate 101 has just one message, so the query gives a single id.
  EXPECT_EQ(std::to_string(result->ResultPage().MessageId()),
            world_.Scalar("SELECT id FROM message WHERE candidate_id = 101"));

  frame_->SwitchPage(CPageTable::kHomePage);
  std::vector<std::string> asked;
  {
    ModalScript script([&](QWidget& window) {
      auto* box = qobject_cast<QMessageBox*>(&window);
      ASSERT_TRUE(box) << window.metaObject()->className();
      asked.push_back(box->text().toStdString());
      ModalScript::Click(*box, "&Yes");
    });
    Click("kvhome:[#START_DEL_ITEM#]1[#END_DEL_ITEM#]");
  }
  EXPECT_EQ(asked, std::vector<std::string>{"Are you sure you want to remove this message?"});
  // In id order the three subjects were the markup one, 'Bob is free' and 'Old news'; item 1 was
  // the middle one, so the first and last remain.
  EXPECT_EQ(world_.Scalar("SELECT string_agg(subject, ',' ORDER BY id) FROM message"),
            std::string(kMarkupSubject) + ",Old news");
  EXPECT_FALSE(Has(Shown(), "Bob is free")) << "the page was made again";
}

TEST_F(HomePageTest, SearchLinksRunTheSearchFormsDirectModes) {
  OpenFrame(kLogin, kPassword);
  // View() takes a slot, not a page number; Find() gives the slot that belongs to page 18.
  auto* search = qobject_cast<CUdfForm*>(frame_->ViewManager().View(CPageTable::Find(18)->slot));
  ASSERT_TRUE(search);
  struct Case {
    const char* url;
    int mode;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"kvhome:[#LINK_LATEST_RESUMES#]", 1, {"Ann Smith", "Anna Smithers", "Bob Jones", "Carl O'Neil"}},
      {"kvhome:[#LINK_RECRUIT_WORKS#]", 3, {"Ann Smith", "Bob Jones"}},
  };
  for (const Case& c : cases) {
    frame_->SwitchPage(CPageTable::kHomePage);
    // A new spy for each case. wait() counts only a signal that arrives while it waits, so this
    // relies on the search ending through the event loop after Click() has returned.
    QSignalSpy finished(search, &CUdfForm::SearchFinished);
    Click(c.url);
    ASSERT_TRUE(finished.wait(20000)) << c.url;
    EXPECT_EQ(search->SearchMode(), c.mode);
    EXPECT_EQ(g_nCurrentPage, 4);
    CRecordListCtrl& list = CFormResult::Of(*frame_)->ResultPage().ResultList();
    std::vector<std::string> names;
    for (int row = 0; row < list.GetItemCount(); ++row) names.push_back(list.GetItemText(row, 0));
    // The vectors are compared whole, so the order of the rows matters as well as the names.
    EXPECT_EQ(names, c.names) << c.url;
  }
}

// "How to start" goes to the desktop's browser; the help library is the
// Help Topics command, shown at once in the help window.
TEST_F(HomePageTest, HelpLinksOpenTheInstalledHelpPages) {
  DesktopOpenerStandIn desktop;
  OpenFrame(kLogin, kPassword);
  const std::string help = CAppPaths().GetResourcesFolder() + "help/";
  const std::string start = help + "quickstart.html";
  // Checked first because canonical() below throws for a file that does not exist.
  ASSERT_TRUE(std::filesystem::is_regular_file(start)) << start;
  Click("kvhome:[#LINK_HOWSTART#]");
  const std::string expected = "[" + std::filesystem::canonical(start).string() + "]\n";
  // The desktop's opener is waited for, as its call may be recorded only after Click() has
  // returned. Comparing the whole record also shows that it was called once.
  EXPECT_TRUE(WaitUntil([&] { return desktop.Calls() == expected; }, 10000)) << desktop.Calls();

  Click("kvhome:[#LINK_HELPLIB#]");
  const CHelpWindow* library = CHelpWindow::Current();
  ASSERT_TRUE(library);
  EXPECT_TRUE(library->isVisible());
  EXPECT_EQ(library->Page(), QFileInfo(QString::fromStdString(help + "index.html")).absoluteFilePath());
  // The record is unchanged, so the help library did not go to the desktop as well.
  EXPECT_EQ(desktop.Calls(), expected);
}

// Without a desktop, xdg-open finds no program for a page: the user learns
// where the file is instead of seeing nothing happen.
TEST_F(HomePageTest, APageNoProgramOpensIsNamedWithItsPlace) {
  EnvironmentScope display("DISPLAY", std::nullopt);
  EnvironmentScope wayland("WAYLAND_DISPLAY", std::nullopt);
  EnvironmentScope browser("BROWSER", std::nullopt);
  OpenFrame(kLogin, kPassword);
  const std::string page = std::filesystem::canonical(CAppPaths().GetQuickStartPath()).string();
  ModalScript script([](QWidget& window) { window.close(); });
  Click("kvhome:[#LINK_HOWSTART#]");
  // The failure is known only once the opener has given up, so the box comes some time after the
  // click.
  ASSERT_TRUE(WaitUntil([&] { return !script.Boxes().empty(); }, 20000));
  EXPECT_EQ(script.Boxes().front(), "Hirobe 3.4: No program on this computer could open the file. It is at:\n" + page);
}

TEST_F(HomePageTest, UpdateLinkOpensTheUpdateCheck) {
  OpenFrame(kLogin, kPassword);
  std::string opened;
  {
    ModalScript script([&](QWidget& window) {
      // The class name is taken before the window is closed. If no window opened, the string stays
      // empty and the comparison below fails.
      opened = window.metaObject()->className();
      window.close();
    });
    Click("kvhome:[#LINK_CHECKUPDATES#]");
  }
  EXPECT_EQ(opened, "CCheckUpdatesDlg");
}

}  // namespace
