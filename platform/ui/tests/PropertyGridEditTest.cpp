// The property grid's typed, number, button and flag rows, and what it
// remembers of the values the rows were filled with.

#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>

#include "ui/PropertyGrid.h"

namespace {

enum : int { kName = 1, kSalary = 2, kPlace = 3, kFlag = 4, kDegree = 5 };

class PropertyGridEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QTreeWidgetItem* group = grid_.AddGroup("Candidate");
    grid_.AddText(kName, "Last Name", "Candidate's Last Name", "Smith", group);
    grid_.SetTextFinisher(kName, [](const QString& text) { return text.trimmed(); });
    grid_.AddNumber(kSalary, "Salary", "Salary", 50000, 2, group);
    grid_.AddButton(kPlace, "Location", "Location", "CA, Fresno", group);
    grid_.AddFlag(kFlag, "Blacklist candidate", "Blacklist candidate", false, group);
    grid_.AddList(kDegree, "Academic Degree", "Academic Degree", {"Bachelor", "Master"}, false, group);
    grid_.resize(400, 300);
    grid_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid_));
  }
  QLineEdit& NameEdit() { return *qobject_cast<QLineEdit*>(grid_.Editor(kName)); }
  QRect FlagRect() { return grid_.Tree()->visualItemRect(grid_.Row(kFlag)); }
  // The check box sits at the start of the name cell, after the indentation.
  QPoint FlagBox() {
    const QRect row = FlagRect();
    return QPoint(grid_.Tree()->indentation() * 2 + 8, row.center().y());
  }

  PropertyGrid grid_;
};

// Blanks typed around a text are taken off when the edit ends, and the edit
// is reported once although Return and leaving the field both end it.
TEST_F(PropertyGridEditTest, TypedTextIsFinishedAndReportedOnce) {
  QSignalSpy changed(&grid_, &PropertyGrid::PropertyChanged);
  NameEdit().setFocus();
  NameEdit().selectAll();
  QTest::keyClicks(&NameEdit(), "  Jones ");
  QTest::keyClick(&NameEdit(), Qt::Key_Return);
  grid_.Tree()->setFocus();
  ASSERT_EQ(changed.size(), 1);
  EXPECT_EQ(changed[0].at(0).toInt(), kName);
  EXPECT_EQ(grid_.Text(kName), "Jones");
  EXPECT_TRUE(grid_.IsValueChanged(kName));
}

// A number typed in place is reported and read back as a number.
TEST_F(PropertyGridEditTest, NumberRowReportsTypedNumber) {
  QSignalSpy changed(&grid_, &PropertyGrid::PropertyChanged);
  auto* spin = qobject_cast<QDoubleSpinBox*>(grid_.Editor(kSalary));
  spin->setFocus();
  spin->selectAll();
  QTest::keyClicks(spin, "61000.5");
  QTest::keyClick(spin, Qt::Key_Return);
  ASSERT_EQ(changed.size(), 1);
  EXPECT_DOUBLE_EQ(grid_.Number(kSalary), 61000.5);
  EXPECT_EQ(grid_.Value(kSalary).toDouble(), 61000.5);
}

// A value the caller set is no edit of the user's: entering its field and
// leaving it unchanged reports nothing.
TEST_F(PropertyGridEditTest, CallerSetValueIsNotReportedWhenFieldIsLeft) {
  struct Case {
    const char* name;
    int id;
    std::function<void(PropertyGrid&)> set;
  };
  const Case cases[] = {
      {"text", kName, [](PropertyGrid& g) { g.SetText(kName, "Jones"); }},
      {"number", kSalary, [](PropertyGrid& g) { g.SetNumber(kSalary, 61000); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.set(grid_);
    QSignalSpy changed(&grid_, &PropertyGrid::PropertyChanged);
    grid_.Editor(c.id)->setFocus();
    QTest::keyClick(grid_.Editor(c.id), Qt::Key_Return);
    grid_.Tree()->setFocus();
    EXPECT_TRUE(changed.isEmpty());
  }
}

TEST_F(PropertyGridEditTest, ButtonRowReportsItsButton) {
  QSignalSpy clicked(&grid_, &PropertyGrid::ButtonClicked);
  QSignalSpy current(&grid_, &PropertyGrid::CurrentChanged);
  auto* button = grid_.Tree()->itemWidget(grid_.Row(kPlace), 1)->findChild<QToolButton*>();
  ASSERT_NE(button, nullptr);
  button->click();
  ASSERT_EQ(clicked.size(), 1);
  EXPECT_EQ(clicked[0].at(0).toInt(), kPlace);
  EXPECT_EQ(grid_.CurrentId(), kPlace);
  ASSERT_FALSE(current.isEmpty());
  EXPECT_EQ(current.last().at(0).toInt(), kPlace);
  // The shown text is not typed in.
  EXPECT_TRUE(qobject_cast<QLineEdit*>(grid_.Editor(kPlace))->isReadOnly());
}

// A click on the box toggles; a click on the name beside it does not; a
// double click on the name toggles, one on the box toggles once in all; the
// space key toggles the current flag and other keys do nothing.
TEST_F(PropertyGridEditTest, FlagTogglesByBoxDoubleClickAndSpace) {
  QSignalSpy changed(&grid_, &PropertyGrid::PropertyChanged);
  QWidget* viewport = grid_.Tree()->viewport();
  const QPoint name(FlagRect().left() + 120, FlagRect().center().y());

  QTest::mouseClick(viewport, Qt::LeftButton, {}, FlagBox());
  EXPECT_TRUE(grid_.Checked(kFlag));
  QTest::mouseClick(viewport, Qt::LeftButton, {}, name);
  EXPECT_TRUE(grid_.Checked(kFlag));
  QTest::mouseDClick(viewport, Qt::LeftButton, {}, name);
  EXPECT_FALSE(grid_.Checked(kFlag));
  // A double click on the box as the mouse makes it: a click, then the
  // double click and its release.
  QTest::mouseClick(viewport, Qt::LeftButton, {}, FlagBox());
  QTest::mouseDClick(viewport, Qt::LeftButton, {}, FlagBox());
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, FlagBox());
  EXPECT_TRUE(grid_.Checked(kFlag)) << "a click and a double click on the box: one toggle in all";

  grid_.SetCurrent(kFlag);
  grid_.Tree()->setFocus();
  QTest::keyClick(grid_.Tree(), Qt::Key_Delete);
  EXPECT_TRUE(grid_.Checked(kFlag));
  QTest::keyClick(grid_.Tree(), Qt::Key_Space);
  EXPECT_FALSE(grid_.Checked(kFlag));
  for (const QList<QVariant>& report : changed) EXPECT_EQ(report.at(0).toInt(), kFlag);
  EXPECT_EQ(changed.size(), 4);
}

// A row counts as changed while its value differs from the filled one:
// changing a value back, or taking the present values as filled, clears it.
TEST_F(PropertyGridEditTest, ChangedSinceFilled) {
  struct Case {
    const char* what;
    std::function<void(PropertyGrid&)> edit;
    int id;
    bool changed;
  };
  const std::vector<Case> cases = {
      {"text set", [](PropertyGrid& g) { g.SetText(kName, "Jones"); }, kName, true},
      {"text set back",
       [](PropertyGrid& g) {
         g.SetText(kName, "Jones");
         g.SetText(kName, "Smith");
       },
       kName, false},
      {"number", [](PropertyGrid& g) { g.SetNumber(kSalary, 1); }, kSalary, true},
      {"button text", [](PropertyGrid& g) { g.SetText(kPlace, "CA, "); }, kPlace, true},
      {"flag twice",
       [](PropertyGrid& g) {
         g.SetChecked(kFlag, true);
         g.SetChecked(kFlag, false);
       },
       kFlag, false},
      {"flag", [](PropertyGrid& g) { g.SetChecked(kFlag, true); }, kFlag, true},
      {"list", [](PropertyGrid& g) { g.SetText(kDegree, "Master"); }, kDegree, true},
      {"taken as filled",
       [](PropertyGrid& g) {
         g.SetText(kDegree, "Master");
         g.SetOriginalValues();
       },
       kDegree, false},
  };
  for (const Case& c : cases) {
    PropertyGrid grid;
    grid.AddText(kName, "Last Name", "", "Smith");
    grid.AddNumber(kSalary, "Salary", "", 50000);
    grid.AddButton(kPlace, "Location", "", "CA, Fresno");
    grid.AddFlag(kFlag, "Blacklist candidate", "", false);
    grid.AddList(kDegree, "Academic Degree", "", {"Bachelor", "Master"});
    EXPECT_FALSE(grid.IsModified()) << c.what;
    c.edit(grid);
    EXPECT_EQ(grid.IsValueChanged(c.id), c.changed) << c.what;
    EXPECT_EQ(grid.IsModified(), c.changed) << c.what;
  }
}

// A value the caller set as the user's is reported and marked in bold.
TEST_F(PropertyGridEditTest, MarkChangedReportsAndMarks) {
  grid_.SetModifiedMarked(true);
  QSignalSpy changed(&grid_, &PropertyGrid::PropertyChanged);
  grid_.SetText(kName, "Jones");
  EXPECT_TRUE(changed.isEmpty());
  grid_.MarkChanged(kName);
  ASSERT_EQ(changed.size(), 1);
  EXPECT_TRUE(grid_.Row(kName)->font(0).bold());
  EXPECT_FALSE(grid_.Row(kSalary)->font(0).bold());
  grid_.SetOriginalValues();
  EXPECT_FALSE(grid_.Row(kName)->font(0).bold());
}

// The current row is reported by its number; a group or an empty selection is not.
TEST_F(PropertyGridEditTest, CurrentRowReported) {
  QSignalSpy current(&grid_, &PropertyGrid::CurrentChanged);
  grid_.SetCurrent(kSalary);
  grid_.Tree()->setCurrentItem(grid_.Tree()->topLevelItem(0));
  grid_.Tree()->setCurrentItem(nullptr);
  ASSERT_EQ(current.size(), 1);
  EXPECT_EQ(current[0].at(0).toInt(), kSalary);
  EXPECT_EQ(grid_.Ids(), (QList<int>{kName, kSalary, kPlace, kFlag, kDegree}));
}

}  // namespace
