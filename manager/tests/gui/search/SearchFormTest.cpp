// The search form: its tabs, each search mode finding its known candidates
// through the worker, one search at a time, a window that keeps answering
// while the worker waits on the database, and a wait the strip's Stop or the
// statement time-out ends.

#include <libpq-fe.h>

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <functional>

#include "../KnownCandidates.h"
#include "common/RegistrySettings.h"
#include "common/SettingsNames.h"
#include "flow/testing/LoggedOnTest.h"
#include "manager/controls/CommandIds.h"
#include "manager/controls/CommandRights.h"
#include "manager/controls/LoginInfo.h"
#include "manager/controls/WaitResponseDlg.h"
#include "manager/results/FormResult.h"
#include "manager/results/PageResultScreen.h"
#include "manager/search/UdfForm.h"
#include "manager/shell/MainFrame.h"
#include "manager/shell/MainTasksPane.h"
#include "manager/shell/PageTable.h"
#include "manager/shell/ViewManager.h"
#include "testing/gui/ModalScript.h"
#include "testing/gui/WindowSnapshots.h"

namespace {

using Ids = std::vector<LONG>;

class SearchFormTest : public LoggedOnTest {
 protected:
  void SetUp() override {
    LoggedOnTest::SetUp();
    InsertKnownCandidates(world_, CurrentUserId());
    std::string error;
    ASSERT_TRUE(gc_user.Init(Bstr(kLogin), Bstr(kPassword), error)) << error;
    form_.resize(820, 520);
    form_.show();
  }

  // Starts a search and waits for its end; false when it did not start or end.
  bool SearchAndWait(int mode) {
    QSignalSpy finished(&form_, &CUdfForm::SearchFinished);
    return form_.Search(mode) && finished.wait(20000);
  }

  // Until released, a lock taken on a connection of the test's own holds up
  // every search of the candidates.
  void HoldCandidates() {
    OwnSql("BEGIN");
    OwnSql("LOCK TABLE candidate IN ACCESS EXCLUSIVE MODE");
  }
  void ReleaseCandidates() { OwnSql("COMMIT"); }

  // Whether a statement of the search waits for the lock of HoldCandidates.
  bool SearchWaitsOnTheLock() {
    OwnSql("SELECT pg_stat_clear_snapshot()");  // the held transaction would see one snapshot only
    return world_.Scalar(
               "SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' AND "
               "datname = current_database()") == "1";
  }

  void OwnSql(const char* sql) {
    PGresult* result = PQexec(world_.Database().Connection(), sql);
    EXPECT_TRUE(PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK) << sql;
    PQclear(result);
  }

  CUdfForm form_;
};

TEST_F(SearchFormTest, TabsAreTheSixCriteriaPagesInOrder) {
  const QStringList expected = {"Search", "Skills", "Locations", "Experience", "Education", "Web Ad"};
  QStringList captions;
  for (int i = 0; i < form_.Tabs().count(); ++i) captions << form_.Tabs().tabText(i);
  EXPECT_EQ(captions, expected);
  WindowSnapshots::Save(&form_, "SearchForm");
}

TEST_F(SearchFormTest, EachModeFindsItsCandidates) {
  struct Case {
    int mode;
    int storedMode;
    Ids expected;  // as the search orders them, except for criteria searches (sorted)
  };
  const Case cases[] = {
      {1, 1, {101, 102, 103, 104}},  // latest resumes, newest first
      {3, 3, {101, 103}},            // the work list of the logged-on user
      {0, 0, {101, 102, 103, 104}},  // no criteria chosen: everybody
      {7, 0, {101, 102, 103, 104}},  // an unknown mode is a criteria search
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(SearchAndWait(c.mode)) << c.mode;
    EXPECT_EQ(form_.SearchMode(), c.storedMode) << c.mode;
    Ids ids = form_.Results().Ids();
    if (c.storedMode == 0) std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, c.expected) << c.mode;
    EXPECT_FALSE(form_.IsBusy()) << c.mode;
  }
}

TEST_F(SearchFormTest, TheNoQueryModeKeepsTheLastResults) {
  ASSERT_TRUE(SearchAndWait(3));
  ASSERT_TRUE(SearchAndWait(2));
  EXPECT_EQ(form_.SearchMode(), 2);
  EXPECT_EQ(form_.Results().Ids(), (Ids{101, 103}));
}

// The worker is held up by a lock on the candidates; meanwhile the window
// answers, shows the wait strip at its top right, and refuses a second search.
TEST_F(SearchFormTest, ASecondSearchWhileOneRunsIsRefusedAndTheWindowAnswers) {
  HoldCandidates();
  QSignalSpy finished(&form_, &CUdfForm::SearchFinished);
  ASSERT_TRUE(form_.Search(3));

  bool timerFired = false;
  QTimer::singleShot(50, [&] { timerFired = true; });
  QTest::qWait(400);
  EXPECT_TRUE(timerFired);
  EXPECT_TRUE(finished.isEmpty());
  EXPECT_TRUE(form_.IsBusy());
  EXPECT_FALSE(form_.Search(0));
  EXPECT_FALSE(form_.Tabs().isEnabled());
  EXPECT_TRUE(form_.WaitStrip().isVisible());
  EXPECT_TRUE(form_.WaitStrip().TimerRunning());
  // At the top right, one pixel in, 25 high and at least 204 wide: wide
  // enough to show the text and its clock whole beside the Stop button.
  const QRect strip = form_.WaitStrip().geometry();
  EXPECT_EQ(strip.right(), form_.width() - 2);
  EXPECT_EQ(strip.top(), 0);
  EXPECT_EQ(strip.height(), 25);
  EXPECT_GE(strip.width(), 204);
  EXPECT_TRUE(form_.WaitStrip().LabelText().startsWith("Searching in progress..."));
  auto* text = form_.WaitStrip().findChild<QLabel*>("waitText");
  ASSERT_TRUE(text);
  QTest::qWait(1100);  // the clock is shown
  EXPECT_TRUE(text->text().startsWith("Searching in progress... 00:00:0")) << text->text().toStdString();
  EXPECT_GE(text->width(), text->sizeHint().width());
  EXPECT_LE(text->geometry().right(), form_.WaitStrip().StopButton().geometry().left());
  WindowSnapshots::Save(&form_, "SearchFormSearching");

  ReleaseCandidates();
  ASSERT_TRUE(finished.wait(20000));
  EXPECT_EQ(finished.count(), 1);
  EXPECT_EQ(form_.SearchMode(), 3);
  EXPECT_EQ(form_.Results().Ids(), (Ids{101, 103}));
  EXPECT_FALSE(form_.IsBusy());
  EXPECT_TRUE(form_.Tabs().isEnabled());
  EXPECT_FALSE(form_.WaitStrip().isVisible());
  EXPECT_FALSE(form_.WaitStrip().TimerRunning());
}

// In the main window the form is page 18; its search command runs a
// criteria search during which the window routes no command (a second
// search is swallowed) and the bars the user sees (the menu bar, the
// page's Navigation toolbar, the tasks pane) are disabled, and the search
// ends on the result page.
TEST_F(SearchFormTest, TheMainWindowsSearchCommandEndsOnTheResultPage) {
  SetNonPermittedCommands(CLoginInfo::kAdministrator);
  g_nCurrentPage = 0;
  CMainFrame frame(CLoginInfo::kAdministrator);
  frame.CreateStartViews();
  frame.resize(1000, 700);
  frame.show();
  frame.SwitchPage(18);
  auto* navigation = frame.findChild<QToolBar*>("Navigation");
  ASSERT_TRUE(navigation);
  ASSERT_TRUE(navigation->isVisible());
  EXPECT_TRUE(navigation->isEnabled());
  auto* form = qobject_cast<CUdfForm*>(frame.ViewManager().View(CPageTable::Find(18)->slot));
  ASSERT_TRUE(form);
  QSignalSpy finished(form, &CUdfForm::SearchFinished);

  HoldCandidates();
  frame.Command(cmd::kSearch)->trigger();
  QTest::qWait(100);
  EXPECT_TRUE(form->IsBusy());
  EXPECT_TRUE(frame.IsLoading());
  EXPECT_FALSE(frame.menuBar()->isEnabled());
  EXPECT_FALSE(navigation->isEnabled());
  EXPECT_FALSE(frame.TasksPane().isEnabled());
  WindowSnapshots::Save(&frame, "MainWindowWhileSearching");
  frame.Command(cmd::kSearch)->trigger();
  frame.OnCommand(cmd::kUsers);
  EXPECT_EQ(g_nCurrentPage, 18);
  ReleaseCandidates();

  ASSERT_TRUE(finished.wait(20000));
  QTest::qWait(100);
  EXPECT_EQ(finished.count(), 1);
  EXPECT_EQ(g_nCurrentPage, 4);
  EXPECT_FALSE(frame.IsLoading());
  EXPECT_TRUE(frame.menuBar()->isEnabled());
  EXPECT_TRUE(navigation->isEnabled());
  EXPECT_TRUE(frame.TasksPane().isEnabled());
  Ids ids = form->Results().Ids();
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (Ids{101, 102, 103, 104}));
}

// A search the database refuses shows one error box; the form leaves its
// busy state, and the results of the search before are gone: they are not
// the answer to this search.
TEST_F(SearchFormTest, AFailingSearchShowsOneErrorAndTheFormReturnsToIdle) {
  ASSERT_TRUE(SearchAndWait(3));
  world_.Sql("DROP FUNCTION msp_SCandidatesWork(int)");
  QStringList boxes;
  ModalScript answer([&](QWidget& modal) {
    if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
      boxes << box->text();
      box->accept();
    }
  });
  ASSERT_TRUE(SearchAndWait(3));
  QTest::qWait(50);
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes[0].startsWith("Code = ")) << boxes[0].toStdString();
  EXPECT_FALSE(form_.IsBusy());
  EXPECT_TRUE(form_.Tabs().isEnabled());
  EXPECT_EQ(form_.Results().Ids(), Ids{});
}

// In the main window: a search that fails leaves the result page empty
// rather than showing the candidates of the search before, and every new
// search opens the result form on its list, whichever tab was in front.
TEST_F(SearchFormTest, TheResultPageShowsTheListOfTheNewSearchAndNothingAfterAFailure) {
  SetNonPermittedCommands(CLoginInfo::kAdministrator);
  g_nCurrentPage = 0;
  CMainFrame frame(CLoginInfo::kAdministrator);
  frame.CreateStartViews();
  frame.show();
  frame.SwitchPage(18);
  auto* form = qobject_cast<CUdfForm*>(frame.ViewManager().View(CPageTable::Find(18)->slot));
  CFormResult* result = CFormResult::Of(frame);
  ASSERT_TRUE(form && result);
  auto search = [form] {
    QSignalSpy finished(form, &CUdfForm::SearchFinished);
    return form->Search(3) && finished.wait(20000);
  };
  ASSERT_TRUE(search());
  EXPECT_EQ(result->ResultPage().RowCount(), 2);
  result->ShowTab(CFormResult::kMessagesTab);
  frame.SwitchPage(18);
  ASSERT_TRUE(search());
  EXPECT_EQ(result->Tabs().currentIndex(), CFormResult::kResultTab);
  EXPECT_EQ(result->ResultPage().RowCount(), 2);

  result->ShowTab(CFormResult::kProfileTab);
  world_.Sql("DROP FUNCTION msp_SCandidatesWork(int)");
  ModalScript script([](QWidget& box) { ModalScript::Click(static_cast<QMessageBox&>(box)); });
  frame.SwitchPage(18);
  ASSERT_TRUE(search());
  QTest::qWait(50);
  EXPECT_EQ(script.Boxes().size(), 1u);
  EXPECT_EQ(g_nCurrentPage, 4);
  EXPECT_EQ(result->Tabs().currentIndex(), CFormResult::kResultTab);
  EXPECT_EQ(result->ResultPage().RowCount(), 0);
  EXPECT_EQ(result->Title().toStdString(), "Resume 0(0)");
}

// A search the database holds up is cancelled by the strip's Stop, by
// closing the strip or by Escape on it: one box says so, the form is idle and
// usable again on the spot, and the results of the search before stay.
TEST_F(SearchFormTest, StoppingTheWaitStripCancelsAHeldUpSearch) {
  struct Case {
    const char* label;
    std::function<void(CWaitResponseDlg&)> stop;
  };
  const Case cases[] = {
      {"Stop", [](CWaitResponseDlg& strip) { strip.StopButton().click(); }},
      {"closed", [](CWaitResponseDlg& strip) { strip.close(); }},
      {"Escape", [](CWaitResponseDlg& strip) { QTest::keyClick(&strip, Qt::Key_Escape); }},
  };
  ASSERT_TRUE(SearchAndWait(3));
  HoldCandidates();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ModalScript script([](QWidget& box) { ModalScript::Click(static_cast<QMessageBox&>(box)); });
    QSignalSpy finished(&form_, &CUdfForm::SearchFinished);
    ASSERT_TRUE(form_.Search(0));
    ASSERT_TRUE(WaitUntil([&] { return SearchWaitsOnTheLock(); }));
    EXPECT_TRUE(form_.WaitStrip().StopButton().isEnabled());
    WindowSnapshots::Save(&form_, "SearchFormStop");
    c.stop(form_.WaitStrip());
    ASSERT_TRUE(finished.wait(20000));  // the lock is still held: only the cancel ends the search
    QTest::qWait(50);
    EXPECT_EQ(script.Boxes(), std::vector<std::string>{"Hirobe 3.4: The work was stopped before the database "
                                                       "finished it; nothing was changed in the database."});
    EXPECT_FALSE(form_.IsBusy());
    EXPECT_TRUE(form_.Tabs().isEnabled());
    EXPECT_FALSE(form_.WaitStrip().isVisible());
    EXPECT_EQ(form_.Results().Ids(), (Ids{101, 103}));
  }
  ReleaseCandidates();
  EXPECT_TRUE(SearchAndWait(1));  // and searches again
}

// With a statement time-out of one second, a search the database holds up
// ends with one box that says the database did not answer in time.
TEST_F(SearchFormTest, TheStatementTimeOutEndsAHeldUpSearchWithOneClearMessage) {
  CRegistrySettings(settings::kKeyDatabase).SetCommandTimeout(1);
  HoldCandidates();
  ModalScript script([](QWidget& box) { ModalScript::Click(static_cast<QMessageBox&>(box)); });
  const bool ended = SearchAndWait(3);
  ReleaseCandidates();
  ASSERT_TRUE(ended);
  QTest::qWait(50);
  EXPECT_EQ(script.Boxes(),
            std::vector<std::string>{"Hirobe 3.4: The database did not answer in time, so the work was stopped and "
                                     "nothing was changed in the database. Please try again later."});
  EXPECT_FALSE(form_.IsBusy());
  EXPECT_TRUE(form_.Tabs().isEnabled());
}

TEST_F(SearchFormTest, TheWaitStripFollowsTheRightEdge) {
  form_.resize(1000, 600);
  QTest::qWait(20);
  const QRect strip = form_.WaitStrip().geometry();
  EXPECT_EQ(strip.right(), 1000 - 2);
  EXPECT_EQ(strip.top(), 0);
  EXPECT_GE(strip.width(), 204);
}

}  // namespace
