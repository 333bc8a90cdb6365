#include <QAction>
#include <QDockWidget>
#include <QPointer>
#include <QTest>
#include <QToolBar>

#include "FrameTestFixture.h"
#include "manager/controls/CommandIds.h"
#include "manager/controls/RecordListCtrl.h"
#include "manager/lookup/FormCompany.h"
#include "manager/lookup/FormCountry.h"
#include "manager/lookup/FormName.h"
#include "manager/mail/InboxForm.h"
#include "manager/shell/FormMain.h"
#include "manager/shell/MainTasksPane.h"
#include "manager/tests/gui/LookupFormTest.h"
#include "testing/LibraryRegistration.h"
#include "testing/gui/ModalScript.h"
#include "testing/gui/WindowSnapshots.h"

namespace {

class MainFramePagesTest : public FrameTest {
 protected:
  // The pages whose forms make data objects of their own find them.
  void SetUp() override {
    for (const char* library : {NLENGINEDB_PATH, NLFLOW_PATH}) RegisterLibrary(library);
  }
  // Without a database the home page reports once that it cannot read its
  // messages; that box is confirmed (any other window fails the test), the
  // pages are what is checked here.
  ModalScript confirmBoxes_{[](QWidget& modal) {
    auto* box = qobject_cast<QMessageBox*>(&modal);
    const bool homePageRead = box && box->text().contains("Source = NLFlow.Messages");
    if (!homePageRead)
      ADD_FAILURE() << "unexpected window: " << modal.metaObject()->className() << " "
                    << (box ? box->text().toStdString() : "");
    if (box)
      ModalScript::Click(*box);
    else
      modal.close();
  }};
};

// Its messages and its counts both fail without a database: one box says so.
TEST_F(MainFramePagesTest, HomePageWithoutADatabaseShowsOneBoxARefresh) {
  auto frame = MakeFrame(kAdministrator);
  EXPECT_EQ(confirmBoxes_.Boxes().size(), 1u);
  auto* home = qobject_cast<CFormMain*>(frame->ViewManager().View(0));
  ASSERT_TRUE(home);
  home->Refresh();
  EXPECT_EQ(confirmBoxes_.Boxes().size(), 2u);
}

TEST_F(MainFramePagesTest, EachPageSetsItsTitleOrLeavesIt) {
  auto frame = MakeFrame(kAdministrator);
  EXPECT_EQ(frame->windowTitle(), "Hirobe 3.4");
  struct Case {
    int page;
    QString title;
  };
  const std::vector<Case> cases = {
      {5, "Hirobe 3.4 - Users"},
      {4, "Hirobe 3.4 - Results"},  // the results show their own, here of no rows
      {18, "Hirobe 3.4 - Sets of Filters"},
      {2, "Hirobe 3.4"},  // templates empty it
      {9, "Hirobe 3.4 - States"},
      {26, "Hirobe 3.4 - Create a new candidate "},  // repair of a new resume names it
      {0, "Hirobe 3.4"},                             // the home page shows the program's alone
      {24, "Hirobe 3.4"},
      {25, "Hirobe 3.4 - Candidate Status"},
      {11, "Hirobe 3.4 - Project Manager"},
      {23, "Hirobe 3.4 - First Names"},
      {21, "Hirobe 3.4 - Inbox"},
  };
  for (const Case& c : cases) {
    frame->SwitchPage(c.page);
    EXPECT_EQ(frame->windowTitle(), c.title) << c.page;
    EXPECT_EQ(g_nCurrentPage, c.page);
    EXPECT_EQ(frame->ViewManager().ActiveView(), frame->ViewManager().View(CPageTable::Find(c.page)->slot)) << c.page;
  }
}

TEST_F(MainFramePagesTest, LeavingADisposablePageDestroysItsView) {
  auto frame = MakeFrame(kAdministrator);
  // Both pages have their forms (their refreshes are shown with data by the
  // forms' own tests).
  frame->Command(cmd::kStatesAndLocations)->trigger();
  QPointer<CPageView> states = frame->ViewManager().View(2);
  ASSERT_TRUE(states);

  frame->Command(cmd::kIndustries)->trigger();
  EXPECT_TRUE(states.isNull());
  EXPECT_EQ(frame->ViewManager().View(2), nullptr);
  ASSERT_NE(frame->ViewManager().View(1), nullptr);

  frame->Command(cmd::kStatesAndLocations)->trigger();
  ASSERT_NE(frame->ViewManager().View(2), nullptr);
  EXPECT_EQ(frame->ViewManager().ActiveView(), frame->ViewManager().View(2));
  EXPECT_EQ(frame->ViewManager().View(1), nullptr);
}

// Which table each refresh shows is told by CompanyFormTest against a database.
TEST_F(MainFramePagesTest, TheCompanyPagesShareOneView) {
  auto frame = MakeFrame(kAdministrator);
  frame->Command(cmd::kCompanies)->trigger();
  QPointer<CFormCompany> companies = qobject_cast<CFormCompany*>(frame->ViewManager().View(7));
  ASSERT_TRUE(companies);
  EXPECT_EQ(frame->ViewManager().ActiveView(), companies.data());
  EXPECT_EQ(g_nCurrentPage, 12);

  frame->Command(cmd::kTitles)->trigger();
  ASSERT_TRUE(companies);
  EXPECT_EQ(frame->ViewManager().View(7), companies.data());
  EXPECT_EQ(g_nCurrentPage, 15);
  EXPECT_EQ(frame->windowTitle(), "Hirobe 3.4 - Titles");

  frame->Command(cmd::kMasterSkills)->trigger();
  EXPECT_EQ(frame->ViewManager().View(7), companies.data());
  EXPECT_EQ(frame->windowTitle(), "Hirobe 3.4 - Master Skills");

  // A page of another slot destroys it.
  frame->Command(cmd::kIndustries)->trigger();
  EXPECT_TRUE(companies.isNull());
}

// The start views against a database whose data changes after they were
// shown: switching pages keeps them as they are (the first names page fills
// once, the inbox only on its command's refresh), while a page the table
// refreshes shows the change.
class MainFrameKeptPagesTest : public LookupFormTest {
 protected:
  void SetUp() override {
    LookupFormTest::SetUp();
    world_.Sql("SET client_min_messages TO warning; TRUNCATE first_name, country CASCADE");
    world_.Sql("INSERT INTO first_name (name) VALUES ('Ann'), ('Bob'); INSERT INTO country (name) VALUES ('Canada')");
    world_.Sql(
        "INSERT INTO project (id, name) VALUES (1, 'Java Team'); INSERT INTO project_user (project_id, user_id) VALUES "
        "(1, " +
        std::to_string(CurrentUserId()) + ")");
    AddInboxEntry(11, "First");
  }
  void TearDown() override {
    LookupFormTest::TearDown();
    g_nCurrentPage = 0;
  }

  // Entry 11 came on 2011-01-01, 12 a day later, and so on.
  void AddInboxEntry(int id, const std::string& subject) {
    world_.Sql("INSERT INTO inbox (id, project_id, from1, to1, subject, letter, received) VALUES (" +
               std::to_string(id) + ", 1, 'ann@example.com', 'jobs@agency.example', '" + subject +
               "', 'Hello', date '2011-01-01' + " + std::to_string(id - 11) + ")");
  }

  static std::vector<std::string> Rows(const CRecordListCtrl& list, int column = 0) {
    std::vector<std::string> rows;
    for (int i = 0; i < list.GetItemCount(); ++i) rows.push_back(list.GetItemText(i, column));
    return rows;
  }

  // Any window opened while the pages switch fails the test.
  ModalScript noWindows_{[](QWidget& modal) {
    ADD_FAILURE() << "unexpected window: " << modal.metaObject()->className();
    modal.close();
  }};
};

TEST_F(MainFrameKeptPagesTest, StartViewsAreKeptAndNeverReloadedBySwitching) {
  gc_user.SetFirstName(kFirstName);
  CMainFrame frame(CLoginInfo::kAdministrator);
  frame.CreateStartViews();
  frame.show();
  const std::vector<std::pair<int, int>> pagesAndSlots = {{4, 14}, {18, 9}, {21, 13}, {23, 4}, {24, 15}};
  std::vector<QPointer<CPageView>> views;
  for (const auto& [page, slot] : pagesAndSlots) views.emplace_back(frame.ViewManager().View(slot));

  frame.SwitchPage(23);
  auto* names = qobject_cast<CFormName*>(frame.ViewManager().View(4));
  ASSERT_TRUE(names);
  EXPECT_EQ(Rows(*names->RecordList()), (std::vector<std::string>{"Ann", "Bob"}));
  frame.Command(cmd::kInbox)->trigger();
  auto* inbox = qobject_cast<CInboxForm*>(frame.ViewManager().View(13));
  ASSERT_TRUE(inbox);
  EXPECT_EQ(Rows(inbox->List(), 3), (std::vector<std::string>{"First"}));
  frame.SwitchPage(17);
  auto* countries = qobject_cast<CFormCountry*>(frame.ViewManager().View(3));
  ASSERT_TRUE(countries);
  EXPECT_EQ(Rows(*countries->RecordList()), (std::vector<std::string>{"Canada"}));

  world_.Sql("INSERT INTO first_name (name) VALUES ('Zelda'); INSERT INTO country (name) VALUES ('Mexico')");
  AddInboxEntry(12, "Second");
  for (int page : {17, 4, 18, 21, 23, 24, 12, 0, 23, 21}) frame.SwitchPage(page);
  for (std::size_t i = 0; i < views.size(); ++i) {
    ASSERT_TRUE(views[i]) << pagesAndSlots[i].first;
    EXPECT_EQ(frame.ViewManager().View(pagesAndSlots[i].second), views[i].data());
  }
  EXPECT_EQ(Rows(*names->RecordList()), (std::vector<std::string>{"Ann", "Bob"}));
  EXPECT_EQ(Rows(inbox->List(), 3), (std::vector<std::string>{"First"}));

  // A page the table refreshes shows the new row; the inbox's command reloads it.
  frame.SwitchPage(17);
  countries = qobject_cast<CFormCountry*>(frame.ViewManager().View(3));
  ASSERT_TRUE(countries);
  EXPECT_EQ(Rows(*countries->RecordList()), (std::vector<std::string>{"Canada", "Mexico"}));
  frame.Command(cmd::kInbox)->trigger();
  EXPECT_EQ(Rows(inbox->List(), 3), (std::vector<std::string>{"First", "Second"}));
  EXPECT_TRUE(noWindows_.Boxes().empty());
}

TEST_F(MainFramePagesTest, PagesShowTheirBars) {
  auto frame = MakeFrame(kAdministrator);
  auto shown = [&](const char* name) { return !frame->findChild<QWidget*>(name)->isHidden(); };
  struct Case {
    int page;
    bool navigation, standard, planner, calendar, repair, tasksPane;
    int tasksPage;
  };
  const std::vector<Case> cases = {
      {0, false, true, false, false, false, true, 0},   {4, true, false, false, false, false, true, 1},
      {26, false, false, false, false, true, false, 1},  // the tasks page stays as it was
      {18, true, false, false, false, false, true, 0},  {24, false, true, true, true, false, true, 0},
      {5, false, true, false, false, false, true, 0},
  };
  frame->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
  for (const Case& c : cases) {
    frame->SwitchPage(c.page);
    QCoreApplication::processEvents();  // the bars settle as they would before the user sees them
    WindowSnapshots::Save(frame.get(), QStringLiteral("MainFrame-page%1").arg(c.page));
    EXPECT_EQ(shown("Navigation"), c.navigation) << c.page;
    EXPECT_EQ(shown("Standard"), c.standard) << c.page;
    EXPECT_EQ(shown("Planner"), c.planner) << c.page;
    EXPECT_EQ(shown("CalendarBar"), c.calendar) << c.page;
    EXPECT_EQ(shown("Repair"), c.repair) << c.page;
    EXPECT_EQ(shown("TasksPaneBar"), c.tasksPane) << c.page;
    EXPECT_EQ(frame->TasksPane().ActivePage(), c.tasksPage) << c.page;
  }
}

TEST_F(MainFramePagesTest, OnlyPagesWithStatusListsTakeUpAStatusChange) {
  auto frame = MakeFrame(kAdministrator);
  for (const auto& [page, refilled] :
       std::vector<std::pair<int, bool>>{{25, false}, {5, false}, {4, true}, {18, true}, {26, true}, {24, false}}) {
    g_bStatusChanged = true;
    frame->SwitchPage(page);
    EXPECT_EQ(g_bStatusChanged, !refilled) << page;
  }
  g_bStatusChanged = false;
}

TEST_F(MainFramePagesTest, SaveIsCalledSaveSofOnTheSearchForm) {
  auto frame = MakeFrame(kRecruiter);
  for (const auto& [page, text] :
       std::vector<std::pair<int, QString>>{{18, "Save SOF"}, {4, "Save"}, {18, "Save SOF"}, {21, "Save"}}) {
    frame->SwitchPage(page);
    EXPECT_EQ(frame->Command(cmd::kSave)->text(), text) << page;
  }
}

}  // namespace
