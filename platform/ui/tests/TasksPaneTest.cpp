/*
 * Checks a pane of pages that hold groups, which in turn hold tasks or a caller's window. Pages,
 * groups and tasks are addressed by their index in the order added, while a click reports the id
 * the caller gave the task. The tests cover both ways of addressing, the answers for an index that
 * does not exist, and who deletes a window put into a group.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QIcon>
#include <QLabel>
#include <QPointer>

#include "ui/TasksPane.h"

namespace {

TEST(TasksPaneTest, GroupsAndTasksStayInTheOrderAdded) {
  TasksPane pane;
  const int first = pane.AddPage("Tasks");
  const int second = pane.AddPage("More");
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  // Group indexes start from 0 on each page, so "Other" is again 0 on the second one. An empty
  // caption still makes a group.
  EXPECT_EQ(pane.AddGroup(first, "Search"), 0);
  EXPECT_EQ(pane.AddGroup(first, ""), 1);
  EXPECT_EQ(pane.AddGroup(second, "Other"), 0);
  pane.AddTask(first, 0, QIcon(), "Filters", 10);
  pane.AddTask(first, 0, QIcon(), "Results", 11);
  pane.AddTask(first, 1, QIcon(), "Main", 12);
  pane.AddTask(first, 5, QIcon(), "Lost", 13);  // no such group: ignored

  EXPECT_EQ(pane.PageCount(), 2);
  EXPECT_EQ(pane.PageName(second), "More");
  EXPECT_EQ(pane.GroupCount(first), 2);
  EXPECT_EQ(pane.GroupCaption(first, 0), "Search");
  EXPECT_EQ(pane.GroupCaption(first, 1), "");
  EXPECT_EQ(pane.TaskTexts(first, 0), (QStringList{"Filters", "Results"}));
  EXPECT_EQ(pane.TaskIds(first, 0), (QList<int>{10, 11}));
  EXPECT_EQ(pane.TaskIds(first, 1), (QList<int>{12}));
  // Two tasks are in the group, so index 2 is one past the last and gives null instead of a
  // button.
  EXPECT_EQ(pane.TaskButton(first, 0, 2), nullptr);
  EXPECT_EQ(pane.AddGroup(7, "Nowhere"), -1);
}

TEST(TasksPaneTest, AClickEmitsTheTasksIdAndHomeShowsTheFirstPage) {
  TasksPane pane;
  pane.AddPage("Tasks");
  pane.AddPage("Skills");
  pane.AddGroup(1, "Search");
  pane.AddTask(1, 0, QIcon(), "Repair", 42);
  QList<int> clicked;
  QObject::connect(&pane, &TasksPane::TaskClicked, [&](int id) { clicked.append(id); });

  pane.SetActivePage(1);
  EXPECT_EQ(pane.ActivePage(), 1);
  // The task has index 0 but id 42, and the id is what the signal must carry.
  pane.TaskButton(1, 0, 0)->click();
  EXPECT_EQ(clicked, QList<int>{42});
  pane.HomeButton()->click();
  EXPECT_EQ(pane.ActivePage(), 0);
  pane.SetActivePage(5);  // no such page: stays
  EXPECT_EQ(pane.ActivePage(), 0);
}

TEST(TasksPaneTest, AGroupsWindowIsTheCallersAtItsHeightAndGoesWithThePane) {
  // A QPointer turns null when its object is deleted, so it can be asked about the label after the
  // pane has gone.
  QPointer<QLabel> window = new QLabel("list");
  {
    TasksPane pane;
    pane.AddPage("Skills");
    pane.AddGroup(0, "Searched skills");
    pane.AddWindow(0, 0, window, 175);
    // Equal minimum and maximum heights fix the window at 175, so a layout cannot stretch or
    // shrink it.
    EXPECT_EQ(window->height(), 175);
    EXPECT_EQ(window->minimumHeight(), 175);
    EXPECT_EQ(window->maximumHeight(), 175);
  }
  // Leaving the block destroyed the pane and the label with it; a caller must not delete the
  // window as well.
  EXPECT_TRUE(window.isNull());
}

}  // namespace
