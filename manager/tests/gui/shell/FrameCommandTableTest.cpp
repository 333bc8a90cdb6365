// Every command of the main window on every page, in a window with data: a
// command is offered (menus, toolbars, keys, tasks pane) exactly when running
// it does its job (a window, a page, a change), never with an error box; one
// not offered refuses silently. Import runs from any page; the list pages'
// Close shows the Main page.

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <map>
#include <set>

#include "../KnownCandidates.h"
#include "KnownUserStart.h"
#include "flow/testing/LoggedOnTest.h"
#include "manager/controls/CommandIds.h"
#include "manager/controls/CommandRights.h"
#include "manager/controls/CommandTable.h"
#include "manager/controls/ErrorMessageDlg.h"
#include "manager/controls/LoginInfo.h"
#include "manager/controls/ParserLease.h"
#include "manager/controls/RecordListCtrl.h"
#include "manager/controls/SharedCollections.h"
#include "manager/import/DlgCondition.h"
#include "manager/import/MasterImportDlg.h"
#include "manager/import/WizFiles.h"
#include "manager/import/WizSource.h"
#include "manager/results/FormResult.h"
#include "manager/results/PageResultScreen.h"
#include "manager/search/UdfForm.h"
#include "manager/shell/MainFrame.h"
#include "manager/shell/MainTasksPane.h"
#include "manager/shell/PageTable.h"
#include "manager/shell/ViewManager.h"
#include "testing/DesktopOpenerStandIn.h"
#include "testing/LibraryRegistration.h"
#include "testing/gui/ModalScript.h"
#include "testing/gui/WindowSnapshots.h"

namespace {

// Every page of the page table but the repair form, which opens from the results.
constexpr int kPages[] = {0, 2, 4, 5, 6, 7, 9, 10, 11, 12, 15, 16, 17, 18, 21, 22, 23, 24, 25};

// Commands whose whole job can leave the window as it was: a reload of
// unchanged data, emptying criteria that are empty, going to today's date
// when it is shown.
const std::set<int> kMayLeaveAsItWas = {cmd::kRefresh, cmd::kResetSof, cmd::toolbar::kPlannerToday};

// The page each page command shows; shown already, it reloads.
const std::map<int, int> kPageCommands = {{cmd::kMain, 0},
                                          {cmd::kSetsOfFilters, 18},
                                          {cmd::kResults, 4},
                                          {cmd::kInbox, 21},
                                          {cmd::kClients, 10},
                                          {cmd::kProjectManager, 11},
                                          {cmd::kUsers, 5},
                                          {cmd::kMailTemplates, 2},
                                          {cmd::kCandidateStatus, 25},
                                          {cmd::kIndustries, 22},
                                          {cmd::kCountries, 17},
                                          {cmd::kStatesAndLocations, 9},
                                          {cmd::kEducationLevels, 7},
                                          {cmd::kEducationSubjects, 6},
                                          {cmd::kFirstNames, 23},
                                          {cmd::kCompanies, 12},
                                          {cmd::kTitles, 15},
                                          {cmd::kMasterSkills, 16},
                                          {cmd::kPlannerManager, 24}};

// What a user can see of the window and its surroundings.
struct Snapshot {
  int page = 0;
  QString title;
  QByteArray picture;
  std::map<int, bool> checked;
  std::string opened;
  QString clipboard;
  QStringList windows;
  QObject* focus = nullptr;

  bool operator==(const Snapshot&) const = default;
};

class FrameCommandTableTest : public LoggedOnTest {
 protected:
  void SetUp() override {
    LoggedOnTest::SetUp();
    InsertKnownCandidates(world_, CurrentUserId());
    world_.Sql(
        "INSERT INTO client (name) VALUES ('Acme Corp');"
        "INSERT INTO mail_pattern (name, subject, pattern) VALUES ('Invitation', 'Interview', 'Dear candidate');");
    ASSERT_NO_FATAL_FAILURE(StartAsKnownUser());
    // A blinking caret would change the picture between two looks.
    QApplication::setCursorFlashTime(0);
    frame_ = std::make_unique<CMainFrame>(gc_user.GetAccessLevel());
    frame_->CreateStartViews();
    frame_->resize(1100, 760);
    frame_->show();
    frame_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame_.get()));
    Search();
  }
  void TearDown() override {
    frame_.reset();
    gc_user.SetSmtpLogin("");
    gc_user.SetSmtpServer("");
    gc_user.SetSmtpPort(0);
    SetNonPermittedCommands(0);
    ReleaseSharedCollections();
    ReleaseSharedParser();
  }

  // The latest resumes on the results page.
  void Search() {
    auto* search = qobject_cast<CUdfForm*>(frame_->ViewManager().View(CPageTable::Find(18)->slot));
    ASSERT_TRUE(search);
    QSignalSpy finished(search, &CUdfForm::SearchFinished);
    ASSERT_TRUE(search->Search(1));
    ASSERT_TRUE(finished.wait(20000));
  }

  // The picture of the window is taken only when asked: it is the slow part.
  Snapshot Look(bool withPicture) {
    QApplication::processEvents();
    Snapshot look;
    look.page = g_nCurrentPage;
    look.title = frame_->windowTitle();
    if (withPicture) {
      const QImage picture = frame_->grab().toImage();
      look.picture = QCryptographicHash::hash(
          QByteArray::fromRawData(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes()),
          QCryptographicHash::Sha1);
    }
    for (const CommandEntry& entry : CCommandTable::All())
      if (frame_->Command(entry.id)->isCheckable()) look.checked[entry.id] = frame_->Command(entry.id)->isChecked();
    look.opened = opener_.Calls();
    look.clipboard = QApplication::clipboard()->text();
    look.focus = frame_->focusWidget();
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->isVisible() && window != frame_.get() && !window->inherits("QMenu"))
        look.windows << window->metaObject()->className();
    return look;
  }

  // A task of the tasks pane is offered as its command is.
  void ExpectTasksFollowTheirCommands() {
    auto* pane = frame_->findChild<CMainTasksPane*>();
    ASSERT_TRUE(pane);
    for (int page = 0; page < pane->PageCount(); ++page)
      for (int group = 0; group < pane->GroupCount(page); ++group) {
        const QList<int> ids = pane->TaskIds(page, group);
        for (int task = 0; task < ids.size(); ++task)
          EXPECT_EQ(pane->TaskButton(page, group, task)->isEnabled(), frame_->Command(ids[task])->isEnabled())
              << "task " << ids[task];
      }
  }

  // The window and each of its menus as the page shows them, for a look at what is greyed.
  void SaveMenus(int page) {
    const QString name = QString("commands-page%1").arg(page);
    WindowSnapshots::Save(frame_.get(), name);
    for (QAction* entry : frame_->menuBar()->actions()) {
      QMenu* menu = entry->menu();
      if (!menu) continue;
      menu->popup(frame_->mapToGlobal(QPoint(0, 0)));
      QApplication::processEvents();
      WindowSnapshots::Save(menu, name + "-" + entry->text().remove('&'));
      menu->hide();
    }
  }

  // Closes whatever the command left open beside the main window.
  void CloseOtherWindows() {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->isVisible() && window != frame_.get() && !window->inherits("QMenu")) window->close();
    QApplication::processEvents();
  }

  // Modal windows are looked at and closed: a question answered No (so that
  // nothing is removed on the way) but for discarding what the window
  // holds, anything else cancelled. An error, or a warning that only tells,
  // fails the test.
  ModalScript Closer(std::vector<std::string>& windows, const std::string& where) {
    return ModalScript([&windows, where](QWidget& modal) {
      windows.push_back(modal.metaObject()->className());
      if (auto* error = qobject_cast<CErrorMessageDlg*>(&modal))
        ADD_FAILURE() << where << ": error box " << error->GetText();
      if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
        const bool tells = box->buttons().size() == 1;
        if (box->icon() == QMessageBox::Critical || (box->icon() == QMessageBox::Warning && tells))
          ADD_FAILURE() << where << ": box " << box->text().toStdString();
        const bool discard = box->text().contains("discard");
        for (auto button : {discard ? QMessageBox::Yes : QMessageBox::No, QMessageBox::Cancel, QMessageBox::Ok})
          if (box->button(button)) return box->button(button)->click();
      }
      // Closed after the handler returns: a question it asks on closing is answered in turn.
      ModalScript::Later(&modal, [&modal] { modal.close(); });
    });
  }

  DesktopOpenerStandIn opener_;
  std::unique_ptr<CMainFrame> frame_;
};

TEST_F(FrameCommandTableTest, EveryCommandIsOfferedExactlyWhenItDoesItsJob) {
  // Exit ends the program; its question has tests of its own.
  const std::set<int> left = {cmd::kExit};
  int offered = 0, refused = 0;
  for (int page : kPages) {
    frame_->SwitchPage(page);
    ExpectTasksFollowTheirCommands();
    SaveMenus(page);
    for (const CommandEntry& entry : CCommandTable::All()) {
      if (left.count(entry.id)) continue;
      const std::string where = "page " + std::to_string(page) + ", " + entry.text;
      SCOPED_TRACE(where);
      if (g_nCurrentPage != page) frame_->SwitchPage(page);
      QAction* action = frame_->Command(entry.id);
      const bool enabled = action->isEnabled();
      // The page commands are the frame's: run from the home page, offered alike everywhere.
      if (page != 0 && kPageCommands.count(entry.id)) {
        EXPECT_TRUE(enabled);
        continue;
      }
      const bool ownPage = kPageCommands.count(entry.id) && kPageCommands.at(entry.id) == page;
      // What an offered command changes may be seen only in the picture; one
      // refused may change nothing of what the frame holds either.
      const Snapshot before = Look(enabled);
      std::vector<std::string> windows;
      {
        ModalScript closer = Closer(windows, where);
        if (enabled)
          action->trigger();
        else
          frame_->OnCommand(entry.id);
        // A search runs in the background with the window disabled.
        WaitUntil([&] { return frame_->isEnabled(); }, 20000);
        QTest::qWait(enabled ? 20 : 0);
      }
      const Snapshot after = Look(enabled);
      if (enabled) {
        ++offered;
        // A view or style chosen again stays chosen.
        const bool chosenAgain = action->isCheckable() && before.checked.at(entry.id) && after.checked.at(entry.id);
        EXPECT_TRUE(!windows.empty() || after != before || kMayLeaveAsItWas.count(entry.id) || ownPage || chosenAgain)
            << where << ": nothing happened";
      } else {
        ++refused;
        EXPECT_TRUE(windows.empty()) << where << ": a window opened";
        EXPECT_TRUE(after == before) << where << ": something changed";
      }
      CloseOtherWindows();
    }
  }
  EXPECT_GT(offered, 0);
  EXPECT_GT(refused, 0);
}

// Import, from the home page or the search page, opens the import wizard;
// what it imports is listed on the results page, which comes to the front.
TEST_F(FrameCommandTableTest, ImportFromAnyPageListsTheImportedResumesOnTheResultsPage) {
  world_.Sql("INSERT INTO project (name, start_date) VALUES ('Import target', '2026-01-05')");
  QTemporaryDir folder;
  const char* people[][2] = {{"Zoe", "Quartz"}, {"Yann", "Pike"}};
  for (int page : {0, 18}) {
    SCOPED_TRACE(page);
    const auto& [first, last] = people[page == 0 ? 0 : 1];
    QDir(folder.path()).removeRecursively();
    QDir().mkpath(folder.path());
    QFile resume(folder.path() + "/" + last + ".txt");
    ASSERT_TRUE(resume.open(QIODevice::WriteOnly));
    resume.write(QString("%1 %2\nPhone: (408) 555-0199\nE-mail: <%3@example.com>\n\nOBJECTIVE\nJava developer.\n\n"
                         "PROFESSIONAL EXPERIENCE\n\nJan 2010 - Dec 2015\nDeveloper, Acme Inc., San Jose, CA\n"
                         "Java and SQL on Linux.\n")
                     .arg(first, last, QString(first).toLower())
                     .toUtf8());
    resume.close();
    frame_->SwitchPage(page);
    ASSERT_TRUE(frame_->Command(cmd::kImport)->isEnabled());
    bool wizardRan = false;
    ModalScript script([&](QWidget& modal) {
      auto* wizard = qobject_cast<CMasterImportDlg*>(&modal);
      if (!wizard) {
        modal.close();
        return;
      }
      auto next = [wizard] { wizard->GetButton(CWizardDialog::kIdNext)->click(); };
      next();
      wizard->findChild<CWizSource*>()->findChild<QRadioButton*>("1098")->click();
      next();
      wizard->findChild<CWizFiles*>()->ScanFolder(folder.path() + "/");
      next();
      auto* run = wizard->findChild<CDlgCondition*>();
      EXPECT_TRUE(WaitUntil([&] { return !run->IsIdle(); }, 5000));
      EXPECT_TRUE(WaitUntil([&] { return run->IsIdle(); }, 120000));
      wizardRan = true;
      wizard->GetButton(CWizardDialog::kIdFinish)->click();
    });
    frame_->Command(cmd::kImport)->trigger();
    ASSERT_TRUE(WaitUntil([&] { return wizardRan && !QApplication::activeModalWidget(); }, 150000));
    QApplication::processEvents();
    EXPECT_EQ(g_nCurrentPage, 4);
    CRecordListCtrl& list = CFormResult::Of(*frame_)->ResultPage().ResultList();
    ASSERT_GT(list.GetItemCount(), 0);
    EXPECT_EQ(list.GetItemText(list.GetItemCount() - 1, 0), std::string(first) + " " + last);
    EXPECT_TRUE(frame_->windowTitle().contains(QString("%1 %2").arg(first, last)))
        << frame_->windowTitle().toStdString();
  }
}

// The Close entry of the projects list's menu shows the Main page; Manager goes on.
TEST_F(FrameCommandTableTest, CloseInTheProjectsListShowsTheMainPage) {
  frame_->SwitchPage(11);
  auto* list = frame_->ViewManager().ActiveView()->findChild<QListWidget*>();
  ASSERT_TRUE(list);
  emit list->customContextMenuRequested(QPoint(5, 5));
  auto* menu = frame_->ViewManager().ActiveView()->findChild<QMenu*>();
  ASSERT_TRUE(menu);
  QAction* close = menu->actions().last();
  ASSERT_EQ(close->text(), "Close");
  close->trigger();
  // The page goes, and its menu with it.
  QApplication::processEvents();
  EXPECT_EQ(g_nCurrentPage, 0);
  EXPECT_TRUE(frame_->isVisible());
  EXPECT_EQ(frame_->windowTitle(), "Hirobe 3.4");
}

}  // namespace
