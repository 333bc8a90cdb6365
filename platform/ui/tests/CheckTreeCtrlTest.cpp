/*
 * Checks how a tree with check boxes spreads checks, moves branches, picks images by depth and
 * reacts to clicks and the space key. The table-driven tests run each case on a fresh SampleTree
 * and compare the whole tree, written as one line by Shape, with an expected string, so an
 * unwanted change elsewhere in the tree fails too. The last test shows a window and sends it mouse
 * and key events. The trees are widgets, so a QApplication must exist before the tests run.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <functional>
#include <string>
#include <vector>

#include "testing/gui/WindowSnapshots.h"
#include "ui/CheckTreeCtrl.h"

namespace {

// A tree of three levels with an empty-text child; data numbers follow the
// path ("a1x" under "a1" under "A" is 111). Nothing is checked.
struct SampleTree {
  // Members are initialised in the order they are declared: the tree must come first, and a parent
  // before its children, because the later initialisers use the earlier pointers.
  CCheckTreeCtrl tree;
  QTreeWidgetItem* A = tree.InsertItem("A", 1);
  QTreeWidgetItem* a1 = tree.InsertItem("a1", 11, A);
  QTreeWidgetItem* a1x = tree.InsertItem("a1x", 111, a1);
  QTreeWidgetItem* a1y = tree.InsertItem("a1y", 112, a1);
  QTreeWidgetItem* a2 = tree.InsertItem("a2", 12, A);
  QTreeWidgetItem* blank = tree.InsertItem("", 13, A);
  QTreeWidgetItem* a4 = tree.InsertItem("a4", 14, A);
  QTreeWidgetItem* B = tree.InsertItem("B", 2);
  QTreeWidgetItem* b1 = tree.InsertItem("b1", 21, B);
  QTreeWidgetItem* C = tree.InsertItem("C", 3);
};

// "text=check" of each item in tree order, children in brackets; an empty
// text shows as "_".
std::string Shape(const QTreeWidgetItem* item) {
  std::string text = item->text(0).isEmpty() ? "_" : item->text(0).toStdString();
  // A leaf ends here as "a4=0"; an item with children goes on to a form like "B=0(b1=0)".
  text += CCheckTreeCtrl::GetCheckState(item) ? "=1" : "=0";
  if (item->childCount() == 0) return text;
  text += "(";
  for (int i = 0; i < item->childCount(); ++i) text += (i ? " " : "") + Shape(item->child(i));
  return text + ")";
}

std::string Shape(const CCheckTreeCtrl& tree) {
  std::string text;
  for (int i = 0; i < tree.topLevelItemCount(); ++i) text += (i ? " " : "") + Shape(tree.topLevelItem(i));
  return text;
}

// The string in expected must match Shape's output exactly, blanks and brackets included; label is
// printed when it does not.
struct TreeCase {
  const char* label;
  std::function<void(SampleTree&)> act;
  const char* expected;
};

void RunCases(const std::vector<TreeCase>& cases) {
  for (const TreeCase& c : cases) {
    // A new tree for each case keeps checks and moves from leaking into the next one.
    SampleTree t;
    c.act(t);
    // EXPECT rather than ASSERT, so that the remaining cases still run after a failure.
    EXPECT_EQ(Shape(t.tree), c.expected) << c.label;
  }
}

TEST(CheckTreeCtrlTest, ChecksSpreadToDirectChildrenOnlyWhenToggled) {
  RunCases({
      {"a new tree is unchecked", [](SampleTree&) {}, "A=0(a1=0(a1x=0 a1y=0) a2=0 _=0 a4=0) B=0(b1=0) C=0"},
      {"toggling an unchecked item checks it and its children, not its grandchildren",
       [](SampleTree& t) { CCheckTreeCtrl::ToggleCheck(t.A); }, "A=1(a1=1(a1x=0 a1y=0) a2=1 _=1 a4=1) B=0(b1=0) C=0"},
      {"toggling a checked item unchecks it and its children; a grandchild keeps its check",
       [](SampleTree& t) {
         // Checks A, its four children and the grandchild a1x, but not a1y. After the toggle a1x
         // must still be 1, which shows that the unchecking stopped at the direct children.
         for (QTreeWidgetItem* item : {t.A, t.a1, t.a2, t.blank, t.a4, t.a1x}) CCheckTreeCtrl::SetCheck(item, true);
         CCheckTreeCtrl::ToggleCheck(t.A);
       },
       "A=0(a1=0(a1x=1 a1y=0) a2=0 _=0 a4=0) B=0(b1=0) C=0"},
      {"toggling a leaf touches nothing else", [](SampleTree& t) { CCheckTreeCtrl::ToggleCheck(t.a1x); },
       "A=0(a1=0(a1x=1 a1y=0) a2=0 _=0 a4=0) B=0(b1=0) C=0"},
      {"setting a check from code does not spread", [](SampleTree& t) { CCheckTreeCtrl::SetCheck(t.A, true); },
       "A=1(a1=0(a1x=0 a1y=0) a2=0 _=0 a4=0) B=0(b1=0) C=0"},
      {"checking all checks the first two levels only", [](SampleTree& t) { t.tree.CheckAll(true); },
       "A=1(a1=1(a1x=0 a1y=0) a2=1 _=1 a4=1) B=1(b1=1) C=1"},
      {"unchecking all leaves the third level alone",
       [](SampleTree& t) {
         // Checked beforehand so that the third level has a value to lose: if either CheckAll went
         // that deep, a1x and a1y would end up equal.
         CCheckTreeCtrl::SetCheck(t.a1x, true);
         t.tree.CheckAll(true);
         t.tree.CheckAll(false);
       },
       "A=0(a1=0(a1x=1 a1y=0) a2=0 _=0 a4=0) B=0(b1=0) C=0"},
  });
}

// The safe form: a moved branch keeps every descendant with its check, empty
// texts included, where a shallow copy would drop grandchildren and checks.
TEST(CheckTreeCtrlTest, BranchMovesKeepTheWholeBranch) {
  RunCases({
      {"a top-level branch moves after a later item",
       [](SampleTree& t) {
         // Checks one item on each level of the branch and leaves their neighbours unchecked, so a
         // lost check and a wrongly spread one both show in the result.
         CCheckTreeCtrl::SetCheck(t.A, true);
         CCheckTreeCtrl::SetCheck(t.a1y, true);
         CCheckTreeCtrl::SetCheck(t.blank, true);
         t.tree.CopyBranch(t.A, t.B);
       },
       "B=0(b1=0) A=1(a1=0(a1x=0 a1y=1) a2=0 _=1 a4=0) C=0"},
      {"a null target moves the branch to the top",
       [](SampleTree& t) {
         // The branch must land before A, as the first top-level item, and take the check of a1x
         // along while A loses a1.
         CCheckTreeCtrl::SetCheck(t.a1x, true);
         t.tree.CopyBranch(t.a1, nullptr);
       },
       "a1=0(a1x=1 a1y=0) A=0(a2=0 _=0 a4=0) B=0(b1=0) C=0"},
      {"a child moves to the top level after the top-level item that holds the target",
       [](SampleTree& t) { t.tree.CopyBranch(t.b1, t.a1x); }, "A=0(a1=0(a1x=0 a1y=0) a2=0 _=0 a4=0) b1=0 B=0 C=0"},
      {"a branch whose first child has an empty text",
       [](SampleTree& t) {
         // D starts out last, after C, so finding it between A and B proves that it moved. Empty
         // texts stand first and last among its children, to show that neither ends the copying
         // early.
         QTreeWidgetItem* parent = t.tree.InsertItem("D", 4);
         t.tree.InsertItem("", 41, parent);
         t.tree.InsertItem("d2", 42, parent);
         t.tree.InsertItem("", 43, parent);
         t.tree.CopyBranch(parent, t.A);
       },
       "A=0(a1=0(a1x=0 a1y=0) a2=0 _=0 a4=0) D=0(_=0 d2=0 _=0) B=0(b1=0) C=0"},
      {"a move null does nothing", [](SampleTree& t) { t.tree.CopyBranch(nullptr, t.A); },
       "A=0(a1=0(a1x=0 a1y=0) a2=0 _=0 a4=0) B=0(b1=0) C=0"},
  });
}

TEST(CheckTreeCtrlTest, MovedBranchKeepsDataAndImagesAndGetsTopLevelImages) {
  SampleTree t;
  // The checks below use the returned item instead of t.a1, so they hold whether the move reuses
  // the item or makes a new one.
  QTreeWidgetItem* moved = t.tree.CopyBranch(t.a1, t.C);
  // A, B and C hold the top-level indexes 0 to 2, so a branch placed after C is at 3. ASSERT stops
  // the test here, as the lines below read through the pointer.
  ASSERT_EQ(t.tree.topLevelItem(3), moved);
  EXPECT_EQ(CCheckTreeCtrl::GetItemData(moved), 11);
  EXPECT_EQ(CCheckTreeCtrl::GetItemLevel(moved), 1);
  // At level 2 the pair was (1, 2); as a top-level item the branch takes the pair of level 1.
  EXPECT_EQ(CCheckTreeCtrl::GetItemImages(moved), (QPair<int, int>(0, 1)));
  ASSERT_EQ(moved->childCount(), 2);
  EXPECT_EQ(CCheckTreeCtrl::GetItemData(moved->child(1)), 112);
  // The children keep the images they were given at their old depth.
  EXPECT_EQ(CCheckTreeCtrl::GetItemImages(moved->child(1)), (QPair<int, int>(2, 2)));
}

TEST(CheckTreeCtrlTest, ImagesAndLevelFollowTheDepth) {
  CCheckTreeCtrl tree;
  // Indexed by level - 1: level 4 has the pair (5, 5), and levels 5 and 6 have the same pair as
  // level 1.
  const std::vector<QPair<int, int>> expected = {{0, 1}, {1, 2}, {2, 2}, {5, 5}, {0, 1}, {0, 1}};
  QTreeWidgetItem* parent = nullptr;
  for (int level = 1; level <= 6; ++level) {
    // The new item becomes the parent of the next one, so the loop builds a single chain six
    // levels deep, starting at the top with a null parent.
    parent = tree.InsertItem(QString("level %1").arg(level), level, parent);
    EXPECT_EQ(CCheckTreeCtrl::GetItemLevel(parent), level);
    EXPECT_EQ(CCheckTreeCtrl::GetItemImages(parent), expected[level - 1]) << "level " << level;
    EXPECT_FALSE(CCheckTreeCtrl::GetCheckState(parent));
  }
  EXPECT_EQ(CCheckTreeCtrl::GetItemLevel(nullptr), 0);
}

TEST(CheckTreeCtrlTest, SelectByDataLooksAtTopLevelItemsOnly) {
  SampleTree t;
  // 21 is the number of b1, a child of B.
  t.tree.SelectByData(21);
  EXPECT_EQ(t.tree.currentItem(), nullptr) << "a value held only by a child selects nothing";
  // Gives the tree a current item, so that the two calls below have a selection they could wrongly
  // clear.
  t.tree.SelectByData(2);
  EXPECT_EQ(t.tree.currentItem(), t.B);
  t.tree.SelectByData(99);
  EXPECT_EQ(t.tree.currentItem(), t.B) << "no match leaves the selection";
  t.tree.SelectAndShow(nullptr);
  EXPECT_EQ(t.tree.currentItem(), t.B);
}

// The transparent margin of 3 pixels leaves a square of 16 - 3 - 3 = 10.
QIcon Square(const QColor& colour) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.fillRect(3, 3, 10, 10, colour);
  return QIcon(pixmap);
}

// The point is in viewport coordinates, and the events go to the viewport because that is where an
// item view gets its mouse input. The release reports no button as held. sendEvent returns after
// the handling, so the caller can check the result at once.
void Click(CCheckTreeCtrl& tree, const QPoint& point) {
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, point, tree.viewport()->mapToGlobal(point), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(tree.viewport(), &event);
  }
}

// Sends the press without a release, so the toggle has to happen on the press itself. The key goes
// to the tree, not to its viewport.
void PressSpace(CCheckTreeCtrl& tree) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
  QApplication::sendEvent(&tree, &press);
}

TEST(CheckTreeCtrlTest, ClickOnTheBoxOrSpaceTogglesAndLabelClickOnlySelects) {
  CCheckTreeCtrl tree;
  tree.setObjectName("CheckTree");
  // Six icons, because the image numbers by depth go up to 5.
  tree.SetImageList({Square(Qt::darkYellow), Square(Qt::darkBlue), Square(Qt::darkGreen), Square(Qt::gray),
                     Square(Qt::gray), Square(Qt::darkRed)});
  QTreeWidgetItem* states = tree.InsertItem("Texas, TX", 0);
  for (const char* city : {"Austin", "Dallas", "Houston"}) tree.InsertItem(city, 1, states);
  QTreeWidgetItem* ohio = tree.InsertItem("Ohio, OH", 1);
  tree.InsertItem("Columbus", 0, ohio);
  // The children must be visible, as the box of one of them is clicked further down.
  tree.expandAll();
  tree.resize(260, 220);
  tree.show();
  // Lets the pending show and layout events run before any item rectangles are asked for.
  QApplication::processEvents();

  Click(tree, tree.CheckBoxRect(states).center());
  EXPECT_TRUE(CCheckTreeCtrl::GetCheckState(states));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(CCheckTreeCtrl::GetCheckState(states->child(i)));

  const QRect label = tree.visualItemRect(ohio);
  // Twenty pixels in from the right end of the row, away from the check box.
  Click(tree, QPoint(label.right() - 20, label.center().y()));
  EXPECT_EQ(tree.currentItem(), ohio);
  EXPECT_FALSE(CCheckTreeCtrl::GetCheckState(ohio)) << "a click on the label only selects";

  // Space acts on the current item, which the label click above has just made Ohio.
  PressSpace(tree);
  EXPECT_TRUE(CCheckTreeCtrl::GetCheckState(ohio));
  EXPECT_TRUE(CCheckTreeCtrl::GetCheckState(ohio->child(0)));

  // The second city was checked through its parent's toggle, so this click unchecks it.
  Click(tree, tree.CheckBoxRect(states->child(1)).center());
  EXPECT_FALSE(CCheckTreeCtrl::GetCheckState(states->child(1)));
  EXPECT_TRUE(CCheckTreeCtrl::GetCheckState(states)) << "a child's toggle leaves its parent";
  WindowSnapshots::Save(&tree, "CheckTree-toggled");
}

}  // namespace
