// The month picker that selects a run of days, and the property grid.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "ui/MultiDayCalendar.h"
#include "ui/PropertyGrid.h"

namespace {

QDate D(int month, int day) { return QDate(2026, month, day); }

class PickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    picker_.setCurrentPage(2026, 3);
    picker_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker_));
    days_ = picker_.findChild<QTableView*>();
    ASSERT_NE(days_, nullptr);
  }
  // Clicks the cell of `day` of the month shown (days 8 to 22 appear once).
  void ClickDay(int day, Qt::KeyboardModifiers modifiers = {}) {
    for (int row = 1; row < days_->model()->rowCount(); ++row)
      for (int column = 1; column < days_->model()->columnCount(); ++column) {
        const QModelIndex index = days_->model()->index(row, column);
        if (index.data().toInt() == day) {
          QTest::mouseClick(days_->viewport(), Qt::LeftButton, modifiers, days_->visualRect(index).center());
          return;
        }
      }
    ADD_FAILURE() << "no cell for " << day;
  }

  MultiDayCalendar picker_;
  QTableView* days_ = nullptr;
};

// A click selects one day; a shift-click runs from the first click, either
// way, and a run longer than allowed keeps the days nearest the last click.
TEST_F(PickerTest, ClicksAndShiftClicksSelectRuns) {
  picker_.SetMaxDays(5);
  QSignalSpy reported(&picker_, &MultiDayCalendar::DaysSelected);
  const struct {
    int day;
    bool shift;
    QDate first, last;
  } steps[] = {
      {12, false, D(3, 12), D(3, 12)},  // one day
      {14, true, D(3, 12), D(3, 14)},   // extended forwards
      {10, true, D(3, 10), D(3, 12)},   // from the same anchor backwards
      {20, true, D(3, 16), D(3, 20)},   // nine days asked: the five up to the 20th
      {9, false, D(3, 9), D(3, 9)},     // a plain click starts again
  };
  for (const auto& step : steps) {
    ClickDay(step.day, step.shift ? Qt::ShiftModifier : Qt::NoModifier);
    EXPECT_EQ(picker_.FirstSelected(), step.first) << step.day;
    EXPECT_EQ(picker_.LastSelected(), step.last) << step.day;
    ASSERT_FALSE(reported.isEmpty());
    EXPECT_EQ(reported.last().at(0).toDate(), step.first);
    EXPECT_EQ(reported.last().at(1).toDate(), step.last);
  }
}

// Days set by the program are not reported and show the month most of them lie in.
TEST_F(PickerTest, DaysSetByTheProgramAreQuiet) {
  QSignalSpy reported(&picker_, &MultiDayCalendar::DaysSelected);
  picker_.SelectDays(D(4, 5), D(2, 23));
  EXPECT_EQ(picker_.FirstSelected(), D(2, 23));
  EXPECT_EQ(picker_.LastSelected(), D(4, 5));
  EXPECT_EQ(picker_.SelectedDays().size(), 42);
  EXPECT_EQ(picker_.monthShown(), 3);
  EXPECT_TRUE(reported.isEmpty());
}

// Only the user's changes are reported; a typed text that is no entry is
// reported too, so that the owner can refuse it.
TEST(PropertyGridTest, ReportsUserChangesOnly) {
  PropertyGrid grid;
  grid.AddList(1, "View", "Modify type", {"Day", "Week"});
  QTreeWidgetItem* group = grid.AddGroup("Hours");
  grid.AddList(2, "Start", "Start hour", {"8:00", "9:00"}, true, group);
  grid.AddCheck(3, "End time", "Show end time", group);
  grid.AddColours(4, "Colour", "Modify colour", {QColor(), QColor(255, 0, 0)}, "Default");
  grid.show();
  QSignalSpy changed(&grid, &PropertyGrid::PropertyChanged);

  grid.SetIndex(1, 1);
  grid.SetText(2, "9:00");
  grid.SetChecked(3, true);
  grid.SetColour(4, QColor(255, 0, 0));
  EXPECT_TRUE(changed.isEmpty());
  EXPECT_EQ(grid.Text(1), "Week");
  EXPECT_EQ(grid.Index(2), 1);
  EXPECT_TRUE(grid.Checked(3));
  EXPECT_EQ(grid.Colour(4), QColor(255, 0, 0));

  QTest::keyClick(grid.Editor(1), Qt::Key_Up);
  auto* start = qobject_cast<QComboBox*>(grid.Editor(2));
  start->lineEdit()->selectAll();
  QTest::keyClicks(start->lineEdit(), "25:00");
  QTest::keyClick(start->lineEdit(), Qt::Key_Return);
  qobject_cast<QCheckBox*>(grid.Editor(3))->click();
  ASSERT_EQ(changed.size(), 3);
  EXPECT_EQ(changed[0].at(0).toInt(), 1);
  EXPECT_EQ(grid.Text(1), "Day");
  EXPECT_EQ(changed[1].at(0).toInt(), 2);
  EXPECT_EQ(grid.Index(2), -1);
  EXPECT_EQ(changed[2].at(0).toInt(), 3);
  EXPECT_FALSE(grid.Checked(3));
  EXPECT_TRUE(grid.ShownDescription().contains("Show end time"));
}

}  // namespace
