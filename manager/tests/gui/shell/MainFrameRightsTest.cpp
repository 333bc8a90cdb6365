/*
 * Checks what each access level finds in the main frame by turning its menus, toolbars and task
 * pane into plain strings and comparing these with expected texts. The Describe helpers produce
 * the strings, the constants hold the parts that all levels share, and LevelCases adds what
 * differs by level. Because whole strings are compared, a renamed, moved, added or missing item
 * fails a test. The last tests turn from appearance to behaviour: commands a level may not run,
 * and clicks in the task pane.
 */
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "FrameTestFixture.h"
#include "manager/controls/CommandIds.h"
#include "manager/shell/MainTasksPane.h"
#include "testing/gui/WindowSnapshots.h"

namespace {

// A menu as its user sees it: visible items with their key labels, "-" for a
// separator, "Title[...]" for a submenu.
QString Describe(const QMenu& menu) {
  QStringList items;
  for (QAction* action : menu.actions()) {
    // Tested first, so that a hidden separator or submenu leaves no trace in the text either.
    if (!action->isVisible()) continue;
    if (action->isSeparator()) {
      items << "-";
    } else if (action->menu()) {
      // Calls itself for the submenu, so nesting shows as brackets, as in "Search[Sets of
      // Filters|Results]" with the keys left out.
      items << action->text() + "[" + Describe(*action->menu()) + "]";
    } else {
      // toString() gives Qt's portable form by default, so "Ctrl+Del" reads the same on every
      // platform and in every language.
      const QString key = action->shortcut().toString();
      items << (key.isEmpty() ? action->text() : action->text() + "\t" + key);
    }
  }
  return items.join("|");
}

// Gives one entry for each visible top-level menu, in menu bar order. Callers rely on that order,
// for instance when they pick entry 1 for the Pages menu.
QStringList DescribeMenuBar(CMainFrame& frame) {
  QStringList popups;
  for (QAction* popup : frame.menuBar()->actions())
    if (popup->isVisible() && popup->menu()) popups << popup->text() + ": " + Describe(*popup->menu());
  return popups;
}

QString DescribeToolbar(CMainFrame& frame, const char* name) {
  QStringList buttons;
  // iconText() is the label a tool button shows; where none was set, Qt derives it from the
  // action's text without "&" and "...". Unlike the menus, hidden actions are not skipped here.
  for (QAction* action : frame.findChild<QToolBar*>(name)->actions())
    buttons << (action->isSeparator() ? QStringLiteral("-") : action->iconText());
  return buttons.join("|");
}

QStringList DescribeTasks(const CMainTasksPane& pane, int page) {
  QStringList groups;
  for (int group = 0; group < pane.GroupCount(page); ++group)
    groups << pane.GroupCaption(page, group) + ": " + pane.TaskTexts(page, group).join("|");
  return groups;
}

const QString kFile =
    "&File: New Resume|Open|Save\tCtrl+S|-|Send E-mail\tCtrl+E|Reply|Reply to All|-|Print Resume|-|"
    "Import\tAlt+I|-|E&xit";
// The Pages menu is put together as kPagesStart + pagesMiddle + kPagesEnd. The start ends with "|"
// and the end begins with it, so a pagesMiddle must have no "|" at either edge.
const QString kPagesStart = "Pages: Main\tCtrl+H|-|Search[Sets of Filters\tCtrl+N|Results\tCtrl+Shift+R]|";
const QString kPagesEnd = "|-|Planner Manager";
const QString kEdit =
    "&Edit: &Add\tIns|E&dit\tAlt+E|&Remove\tCtrl+Del|-|R&efresh\tShift+F5|-|Search\tCtrl+F5|Reset SOF|-|"
    "Resume Repair";
const QString kView =
    "&View: Style[Microsoft Office 2003|Microsoft Office XP|Visual Studio.NET 2005]|"
    "&Toolbars[Task Pane|Caption Bar|Calendar Bar|Properties Bar]|-|&Status Bar";
const QString kOptions = "Options: Setup|-|Show Text Labels";
// The blank after "Bug Report" is part of the compared text; trimming it here would fail the menu
// test.
const QString kHelp = "&Help: Help Topics\tCtrl+Alt+H|Feedback[Bug Report |Information Request]|-|&About Hirobe...";

const QString kSearchTasks = "Search: Sets of Filters|Results";
const QString kBottomTasks = ": Main|Help Topics";

// What one access level sees beyond the shared parts. A lower level number means more rights: 0 is
// the administrator, 1 the manager, 2 the recruiter.
struct LevelCase {
  const char* label;
  SHORT level;
  QString pagesMiddle;
  // The groups of the pane's main page from top to bottom, each as "caption: task|task".
  QStringList tasks;
};

// The recruiter has to stay first, because the test of an unknown level takes entry 0 as the
// recruiter's. The administrator's tasks do not mirror the menu: the pane says "States" where the
// menu says "States and Locations", and it puts the tables for industries into the Service Tables
// group. The list is built on the first call, when the string constants it uses already exist.
const std::vector<LevelCase>& LevelCases() {
  static const std::vector<LevelCase> cases = {
      {"recruiter", 2, "Hirobe[Inbox\tCtrl+I]", {kSearchTasks, "Hirobe: Inbox", kBottomTasks}},
      {"manager",
       1,
       "Hirobe[Inbox\tCtrl+I|Clients|Project Manager]",
       {kSearchTasks, "Hirobe: Inbox|Clients|Project Manager", kBottomTasks}},
      {"administrator",
       0,
       "Hirobe[Inbox\tCtrl+I|Clients|Project Manager]|Administrator[Users|E-Mail Templates|Candidate Status]|"
       "Service Tables[Industries|Countries|States and Locations|Education Levels|Education Subjects|First Names]|"
       "Tables for Industries[Companies|Titles|Master Skills]",
       {kSearchTasks, "Hirobe: Inbox|Clients|Project Manager", "Administrator: Users|E-Mail Templates|Candidate Status",
        "Service Tables: Industries|Countries|States|Education Levels|Education Subjects|First Names|Companies|"
        "Titles|Master Skills",
        kBottomTasks}},
  };
  return cases;
}

class MainFrameRightsTest : public FrameTest {};

TEST_F(MainFrameRightsTest, EachLevelSeesItsMenus) {
  for (const LevelCase& c : LevelCases()) {
    auto frame = MakeFrame(c.level);
    // Only the second entry varies with the level; the other five menus must be the same for
    // everyone.
    EXPECT_EQ(DescribeMenuBar(*frame),
              (QStringList{kFile, kPagesStart + c.pagesMiddle + kPagesEnd, kEdit, kView, kOptions, kHelp}))
        << c.label;
  }
}

TEST_F(MainFrameRightsTest, EachLevelSeesItsTasks) {
  for (const LevelCase& c : LevelCases()) {
    auto frame = MakeFrame(c.level);
    EXPECT_EQ(DescribeTasks(frame->TasksPane(), CMainTasksPane::kMainPage), c.tasks) << c.label;
    // The skills page does not depend on the level. "Searched skills: " ends in a blank because
    // that group has no tasks yet and joining none gives an empty string.
    EXPECT_EQ(DescribeTasks(frame->TasksPane(), CMainTasksPane::kSkillsPage),
              (QStringList{"Search: Sets of Filters|Resume Repair", "Searched skills: ", kBottomTasks}))
        << c.label;
  }
}

TEST_F(MainFrameRightsTest, AnUnknownLevelSeesTheRecruitersMenusButOnlyTheBottomTasks) {
  // 5 lies outside the known levels 0 to 2. The menus then fall back to the recruiter's, while the
  // task pane keeps only its bottom group.
  auto frame = MakeFrame(5);
  EXPECT_EQ(DescribeMenuBar(*frame)[1], kPagesStart + LevelCases()[0].pagesMiddle + kPagesEnd);
  EXPECT_EQ(DescribeTasks(frame->TasksPane(), CMainTasksPane::kMainPage), QStringList{kBottomTasks});
}

TEST_F(MainFrameRightsTest, ToolbarsCarryTheirButtonsForEveryLevel) {
  for (const LevelCase& c : LevelCases()) {
    auto frame = MakeFrame(c.level);
    // The expected texts stand outside LevelCases because no toolbar changes with the level.
    EXPECT_EQ(DescribeToolbar(*frame, "Standard"), "Main|-|Import|Send E-mail|-|Reports|-|Setup|Help Topics")
        << c.label;
    EXPECT_EQ(DescribeToolbar(*frame, "Navigation"),
              "Main|-|New Resume|Open|Save|Reset SOF|-|Search|Print Resume|Reports|-|Go to first candidate|"
              "Go to previous candidate|Go to next candidate|Go to last candidate|-|Import|Export|-|Send E-mail|"
              "Reply|-|Setup|Help Topics")
        << c.label;
    EXPECT_EQ(DescribeToolbar(*frame, "Repair"), "Save|-|Setup|Help Topics") << c.label;
    EXPECT_EQ(DescribeToolbar(*frame, "Planner"), "New|Delete|-|Today|-|Day view|Work Week view|Week view|Month view")
        << c.label;
  }
}

TEST_F(MainFrameRightsTest, DropDownButtonsOpenTheirMenus) {
  auto frame = MakeFrame(kRecruiter);
  struct Case {
    const char* toolbar;
    int command;
    QString menu;
  };
  // The reports command appears twice with different menus, so the menu has to belong to the
  // button on each toolbar and not to the action they share.
  const std::vector<Case> cases = {
      {"Standard", cmd::kReports, "Database statistics|Recruiters statistics"},
      {"Navigation", cmd::kReports, "Database statistics|Recruiters statistics|Candidates|Resume Report"},
      {"Planner", 32924, "New &Appointment|New All Day &Event|-|New Recurring A&ppointment|New Recurring E&vent"},
  };
  for (const Case& c : cases) {
    auto* toolbar = frame->findChild<QToolBar*>(c.toolbar);
    // Qt makes a separate button for each toolbar an action is on, so the button is looked up
    // through its own toolbar.
    auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(frame->Command(c.command)));
    ASSERT_NE(button, nullptr) << c.toolbar;
    ASSERT_NE(button->menu(), nullptr) << c.toolbar;
    // In this mode only the arrow opens the menu; a click on the button itself still runs the
    // command.
    EXPECT_EQ(button->popupMode(), QToolButton::MenuButtonPopup) << c.toolbar;
    EXPECT_EQ(Describe(*button->menu()), c.menu) << c.toolbar;
  }
}

TEST_F(MainFrameRightsTest, EachLevelsFrameShowsWithItsBars) {
  for (const LevelCase& c : LevelCases()) {
    auto frame = MakeFrame(c.level);
    frame->SwitchPage(0);
    frame->show();
    // The children report isVisible() only once the frame itself is shown, so the checks below
    // come after show().
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    EXPECT_TRUE(frame->findChild<QToolBar*>("Standard")->isVisible()) << c.label;
    EXPECT_FALSE(frame->findChild<QToolBar*>("Navigation")->isVisible()) << c.label;
    EXPECT_TRUE(frame->TasksPane().isVisible()) << c.label;
    // Saves one picture for each level, named by its label, for example "MainFrame-recruiter".
    WindowSnapshots::Save(frame.get(), QStringLiteral("MainFrame-%1").arg(c.label));
  }
}

// A barred command's action is disabled: it does nothing, without a box;
// asked by the program all the same, the frame refuses it with the box.
TEST_F(MainFrameRightsTest, ABarredCommandIsDisabledAndRefused) {
  auto frame = MakeFrame(kRecruiter);
  // Starts from page 21, which a recruiter may open, so that an unwanted switch would show as a
  // changed page number.
  frame->SwitchPage(21);
  for (int barred : {cmd::kUsers, cmd::kClients, cmd::kIndustries}) {
    EXPECT_FALSE(frame->Command(barred)->isEnabled()) << barred;
    // Two ways to the same command: the disabled action drops the trigger before the frame hears
    // of it, while OnCommand reaches the frame's own check and gets the refusal.
    EXPECT_EQ(AnswerBox([&] { frame->Command(barred)->trigger(); }), "") << barred;
    EXPECT_EQ(AnswerBox([&] { frame->OnCommand(barred); }), "Your access level does not permit this command.")
        << barred;
    EXPECT_EQ(g_nCurrentPage, 21) << barred;
  }
  // The manager may open the clients page.
  auto managers = MakeFrame(kManager);
  // The clients command that was refused to the recruiter must run here without a box and switch
  // to page 10.
  EXPECT_EQ(AnswerBox([&] { managers->Command(cmd::kClients)->trigger(); }), "");
  EXPECT_EQ(g_nCurrentPage, 10);
}

TEST_F(MainFrameRightsTest, ATaskClickRunsItsCommand) {
  auto frame = MakeFrame(kAdministrator);
  CMainTasksPane& pane = frame->TasksPane();
  // Groups and tasks count from 0. For the administrator group 3 is Service Tables, after Search,
  // the inbox group and Administrator; its task 0 is Industries and task 1 Countries.
  pane.TaskButton(CMainTasksPane::kMainPage, 3, 1)->click();  // Service Tables: Countries
  EXPECT_EQ(g_nCurrentPage, 17);
  EXPECT_EQ(frame->windowTitle(), "Hirobe 3.4 - Countries");
  // Group 4 is the bottom group, the last of the administrator's five.
  EXPECT_EQ(pane.TaskIds(CMainTasksPane::kMainPage, 4), (QList<int>{cmd::kMain, cmd::kHelpTopics}));
  // Results show the skills page of the pane; the home button returns to page 0.
  frame->SwitchPage(4);
  EXPECT_EQ(pane.ActivePage(), CMainTasksPane::kSkillsPage);
  pane.HomeButton()->click();
  EXPECT_EQ(pane.ActivePage(), CMainTasksPane::kMainPage);
}

}  // namespace
