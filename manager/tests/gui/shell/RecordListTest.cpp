/*
 * Checks the record list control and its skill-list variant through what a user sees and what
 * callers read back: texts, item data, selection, ticks, colours, geometry and sort order. Most
 * tests share a fixture that builds one shown three-column list, fill it through row records, then
 * act on it by calls or by simulated clicks and keys. A row's item data serves as its identity,
 * because a row's index changes with every sort or deletion. Tests that need other columns, or no
 * window, make their own list. Rows can also come on demand from a callback, and there the tests
 * count which rows were asked for.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "com/OleDate.h"
#include "common/RegistrySettings.h"
#include "manager/controls/IconResources.h"
#include "manager/controls/ListColors.h"
#include "manager/controls/RecordListCtrl.h"
#include "manager/controls/SkillListCtrl.h"
#include "registry/Registry.h"
#include "testing/RegistryScope.h"
#include "testing/gui/ModalScript.h"
#include "testing/gui/WindowSnapshots.h"

namespace {

// What GetSelectedData returns when no row is selected. It is -1 turned into the largest DWORD, so
// a row whose own item data is -1 could not be told from "no selection" by this value.
constexpr DWORD kNoMark = static_cast<DWORD>(-1);
// The widths test writes through this key and then lists its value names, so that test relies on
// the key holding no values when it begins.
constexpr const char* kWidthsKey = "Software\\Zelt Software\\Manager\\Widths";

// The result of DateFromParts is dereferenced unchecked, so the parts must form a real calendar
// date.
DATE Date(int year, int month, int day) { return *DateFromParts(year, month, day); }

// A shown list with the columns Name, Years (right-aligned) and Date, its
// rows coloured with the user's colours (none stored: the defaults).
class RecordListTest : public ::testing::Test {
 protected:
  // The columns add up to 310 pixels in a list 360 wide, so each header centre lies in view and
  // can be clicked. Simulated clicks and painting need a window that is on screen, hence the wait
  // at the end; if it fails, Google Test does not run the test body.
  void SetUp() override {
    list_.setObjectName("RecordList");
    list_.InsertColumn(0, "Name", Qt::AlignLeft, 140);
    list_.InsertColumn(1, "Years", Qt::AlignRight, 70);
    list_.InsertColumn(2, "Date", Qt::AlignLeft, 100);
    list_.m_bColorRows = true;
    LoadListColors(list_);
    list_.resize(360, 200);
    list_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list_));
  }

  // The values are chosen so that plain text order gives wrong answers: as text "10" and "100"
  // come before "9", "09.22.2010" before "12.31.1999", and a capital "Banana" before "apple". The
  // third row has no date, for the empty-cell rule. Item data 1, 2, 3 name the rows in the order
  // added, and the last one is left selected.
  void AddThreeRows() {
    list_.AddRow(RowText3{false, {"cherry", "10", "09.22.2010"}, 1});
    list_.AddRow(RowText3{false, {"apple", "9", "12.31.1999"}, 2});
    list_.AddRow(RowText3{false, {"Banana", "100", ""}, 3});
  }

  // Item data travels with its row, so the result shows which record now stands where: {2, 1, 3}
  // means the second row added is on top.
  std::vector<DWORD> ItemDataInRowOrder() const {
    std::vector<DWORD> data;
    for (int row = 0; row < list_.GetItemCount(); ++row) data.push_back(list_.GetItemData(row));
    return data;
  }

  // The position is counted in the header's viewport, so the click must go to that viewport and
  // not to the header itself. For column 1 the x is 140 + 70 / 2 = 175.
  void ClickHeader(int column) {
    QHeaderView* header = list_.horizontalHeader();
    const QPoint centre(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
  }

  // Clicks the middle of the row's cell in column 1, so the list needs at least two columns and
  // the row must be scrolled into view.
  void ClickRow(int row) {
    QTest::mouseClick(list_.viewport(), Qt::LeftButton, {}, list_.visualRect(list_.model()->index(row, 1)).center());
  }

  // Asks the model directly, so a colour can be checked without painting, and an invalid QVariant
  // shows that the model sets none.
  QVariant Cell(const CRecordListCtrl& list, int row, int column, int role) const {
    return list.model()->index(row, column).data(role);
  }

  // Declared before the list, so it is in place before the list is built and goes away only after
  // the list is destroyed.
  RegistryScope registry_;
  CRecordListCtrl list_;
};

TEST_F(RecordListTest, AddingSelectsEachNewRowAndUpdatingKeepsItemDataAndCount) {
  EXPECT_EQ(list_.GetSelectedData(), kNoMark);
  list_.AddRow(RowText3{false, {"cherry", "10", "09.22.2010"}, 1});
  EXPECT_EQ(list_.GetSelectedData(), 1u);
  list_.AddRow(RowText3{false, {"apple", "9", "12.31.1999"}, 2});
  EXPECT_EQ(list_.GetSelectionMark(), 1);
  EXPECT_EQ(list_.GetSelectedData(), 2u);

  // The leading true makes this an update, and the last number, 0, is the row it rewrites. The 99
  // in the item data's place is ignored, and the empty third text clears the old date.
  list_.AddRow(RowText3{true, {"apple pie", "8", ""}, 99, 0});
  EXPECT_EQ(list_.GetItemCount(), 2);
  EXPECT_EQ(list_.GetItemText(0, 0), "apple pie");
  EXPECT_EQ(list_.GetItemText(0, 1), "8");
  EXPECT_EQ(list_.GetItemText(0, 2), "");
  EXPECT_EQ(list_.GetItemData(0), 1u) << "an update leaves the item data alone";
  EXPECT_EQ(list_.GetSelectedData(), 1u) << "the updated row is selected";

  // Row 7 does not exist in a list of two rows; the update must be dropped, not turned into a new
  // row.
  list_.AddRow(RowText1{true, {"nowhere"}, 5, 7});
  EXPECT_EQ(list_.GetItemCount(), 2) << "an update of a missing row adds nothing";
}

// Every row layout, added as a new row and as an update of row 1 of two rows
// ("first" and "second", item data 10 and 11, row 0 selected): what each
// column shows, and whether the row is selected afterwards.
TEST(RecordListRowsTest, EachLayoutFillsItsColumnsAndSelectsAsItShould) {
  using Add = std::function<void(CRecordListCtrl&, bool update, DWORD itemData, int row)>;
  const DATE sep22 = Date(2010, 9, 22);
  struct Case {
    const char* layout;
    Add add;
    std::vector<std::string> columns;
    bool selects;
  } cases[] = {
      {"RowText1",
       [](CRecordListCtrl& l, bool u, DWORD d, int r) {
         l.AddRow(RowText1{u, {"Boston"}, d, r});
       },
       {"Boston"},
       true},
      {"RowText2",
       [](CRecordListCtrl& l, bool u, DWORD d, int r) {
         l.AddRow(RowText2{u, {"Boston", "MA"}, d, r});
       },
       {"Boston", "MA"},
       true},
      {"RowText3",
       [](CRecordListCtrl& l, bool u, DWORD d, int r) {
         l.AddRow(RowText3{u, {"a", "b", "c"}, d, r});
       },
       {"a", "b", "c"},
       true},
      {"RowText4",
       [](CRecordListCtrl& l, bool u, DWORD d, int r) {
         l.AddRow(RowText4{u, {"a", "b", "c", "d"}, d, r});
       },
       {"a", "b", "c", "d"},
       true},
      {"RowText5",
       [](CRecordListCtrl& l, bool u, DWORD d, int r) {
         l.AddRow(RowText5{u, {"a", "b", "c", "d", "e"}, d, r});
       },
       {"a", "b", "c", "d", "e"},
       true},
      {"RowTextShort2",
       [](CRecordListCtrl& l, bool u, DWORD d, int r) {
         // A negative number and the largest signed 16-bit value, both written out in full with no
         // grouping.
         l.AddRow(RowTextShort2{u, "Java", -7, 32767, d, r});
       },
       {"Java", "-7", "32767"},
       true},
      {"RowDateText3",
       [=](CRecordListCtrl& l, bool u, DWORD d, int r) {
         l.AddRow(RowDateText3{u, sep22, {"a", "b", "c"}, d, r});
       },
       {"09.22.2010", "a", "b", "c"},
       true},
      {"RowDateText2",
       [=](CRecordListCtrl& l, bool u, DWORD d, int r) {
         // The columns do not follow the order of the record's fields: the second text comes
         // first, then the date, then the first text.
         l.AddRow(RowDateText2{u, sep22, "text A", "text B", d, r});
       },
       {"text B", "09.22.2010", "text A"},
       true},
      {"RowTextDateText7",
       [=](CRecordListCtrl& l, bool u, DWORD d, int r) {
         // The widest layout: a name, a date and seven texts fill nine columns. It is also the
         // first case here that leaves the selection where it was.
         l.AddRow(RowTextDateText7{u, "John Smith", sep22, {"1", "2", "3", "4", "5", "6", "7"}, d, r});
       },
       {"John Smith", "09.22.2010", "1", "2", "3", "4", "5", "6", "7"},
       false},
      {"RowTextAmount",
       [](CRecordListCtrl& l, bool u, DWORD d, int r) {
         // Amounts are rounded to two decimals and get no thousands separators.
         l.AddRow(RowTextAmount{u, "Salary", 1234567.891, d, r});
       },
       {"Salary", "1234567.89"},
       true},
      {"RowTextAmountShort",
       [](CRecordListCtrl& l, bool u, DWORD d, int r) {
         l.AddRow(RowTextAmountShort{u, "  Java", 12.5, 2010, d, r});
       },
       {"  Java", "12.50", "2010"},
       false},
      {"RowTextAmountShort2",
       [](CRecordListCtrl& l, bool u, DWORD d, int r) {
         l.AddRow(RowTextAmountShort2{u, "  Java", 12.5, 3, 2009, d, r});
       },
       {"  Java", "12.50", "3", "2009"},
       false},
      {"RowPaddedAmountShort",
       [](CRecordListCtrl& l, bool u, DWORD d, int r) {
         // This layout adds two blanks after the text by itself; the caller passes a bare "C++". A
         // zero amount is shown as "0.00", not as an empty cell.
         l.AddRow(RowPaddedAmountShort{u, "C++", 0, -1, d, r});
       },
       {"C++  ", "0.00", "-1"},
       false},
      {"RowPaddedAmountShort2",
       [](CRecordListCtrl& l, bool u, DWORD d, int r) {
         l.AddRow(RowPaddedAmountShort2{u, "C++", 2.005e3, 4, 2001, d, r});
       },
       {"C++  ", "2005.00", "4", "2001"},
       false},
      {"RowTextAmountTextAmount",
       [](CRecordListCtrl& l, bool u, DWORD d, int r) {
         // Rounding works on negative amounts too, and may carry into a new digit: 99999999.999
         // becomes 100000000.00.
         l.AddRow(RowTextAmountTextAmount{u, "from", -3.456, "to", 99999999.999, d, r});
       },
       {"from", "-3.46", "to", "100000000.00"},
       true},
      {"RowTextDateText3Amount",
       [=](CRecordListCtrl& l, bool u, DWORD d, int r) {
         l.AddRow(RowTextDateText3Amount{u, "Ann", sep22, {"x", "y", "z"}, 0.1, d, r});
       },
       {"Ann", "09.22.2010", "x", "y", "z", "0.10"},
       false},
  };
  // Each layout runs twice on a fresh list: as an add it must become row 2 of three, as an update
  // it must rewrite row 1 and leave two rows.
  for (const Case& c : cases)
    for (const bool update : {false, true}) {
      SCOPED_TRACE(std::string(c.layout) + (update ? " update" : " add"));
      CRecordListCtrl list;
      for (int column = 0; column < 9; ++column) list.InsertColumn(column, "C" + std::to_string(column));
      list.AddRow(RowText1{false, {"first"}, 10});
      list.AddRow(RowText1{false, {"second"}, 11});
      // Adding "second" selected row 1. The mark is put back on row 0, which neither run touches,
      // so a layout that selects its row moves the mark to 1 or 2 and one that does not leaves it
      // at 0.
      list.SelectRow(0);

      // A new row's index in the record is not used; an update's item data is not.
      c.add(list, update, update ? 99 : 7, update ? 1 : 0);
      const int row = update ? 1 : 2;
      ASSERT_EQ(list.GetItemCount(), update ? 2 : 3);
      EXPECT_EQ(list.GetItemData(row), update ? 11u : 7u);
      EXPECT_EQ(list.GetItemText(0, 0), "first");
      // Goes over all nine columns, not just those the layout fills, so a text written too far to
      // the right is caught: after RowText1, columns 1 to 8 must be empty.
      for (int column = 0; column < 9; ++column) {
        const std::string shown = column < static_cast<int>(c.columns.size()) ? c.columns[column] : "";
        EXPECT_EQ(list.GetItemText(row, column), shown) << "column " << column;
      }
      EXPECT_EQ(list.GetSelectionMark(), c.selects ? row : 0);
    }
}

// A first click on a column sorts it upwards and a second click downwards. Going down is not
// simply the reverse of going up, because an empty cell stays last both ways: the dates give {2,
// 1, 3}, then {1, 2, 3}. The selection keeps its row index and not its record: with row 0
// selected, the selected record changes from item 1 to item 2.
TEST_F(RecordListTest, HeaderClicksSortNumbersAndDatesByValueWithEmptyCellsLast) {
  AddThreeRows();
  list_.SelectRow(0);

  ClickHeader(1);
  EXPECT_EQ(ItemDataInRowOrder(), (std::vector<DWORD>{2, 1, 3})) << "9, 10, 100";
  EXPECT_EQ(list_.GetSelectionMark(), 0) << "the mark's index is selected again";
  ClickHeader(1);
  EXPECT_EQ(ItemDataInRowOrder(), (std::vector<DWORD>{3, 1, 2})) << "100, 10, 9";
  EXPECT_EQ(list_.horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);

  ClickHeader(2);
  EXPECT_EQ(ItemDataInRowOrder(), (std::vector<DWORD>{2, 1, 3})) << "1999, 2010, empty";
  ClickHeader(2);
  EXPECT_EQ(ItemDataInRowOrder(), (std::vector<DWORD>{1, 2, 3})) << "2010, 1999, empty still last";

  // Letter case does not count here; by character code "Banana" would come before "apple".
  ClickHeader(0);
  EXPECT_EQ(ItemDataInRowOrder(), (std::vector<DWORD>{2, 3, 1})) << "apple, Banana, cherry";
  EXPECT_EQ(list_.GetItemText(0, 0), "apple");
  EXPECT_EQ(list_.GetItemText(0, 1), "9") << "the texts move with their rows";
  WindowSnapshots::Save(&list_, "RecordListSorted");

  // With sorting off a header click must change neither the rows nor the sort indicator, which
  // stays on column 0 from the last sort.
  list_.m_bSortable = false;
  ClickHeader(1);
  EXPECT_EQ(ItemDataInRowOrder(), (std::vector<DWORD>{2, 3, 1})) << "a list that is not sortable keeps its order";
  EXPECT_EQ(list_.horizontalHeader()->sortIndicatorSection(), 0);
}

// The colours depend on the row's position, not its record: rows 0 and 2 share one pair and row 1
// has the other, in every column.
TEST_F(RecordListTest, RowsTakeTheOddAndEvenColoursOnlyWhenColouringIsOn) {
  AddThreeRows();
  struct Case {
    int row;
    QColor text, back;
  } cases[] = {{0, QColor(128, 37, 0), QColor(244, 249, 206)},
               {1, QColor(0, 0, 0), QColor(224, 224, 222)},
               {2, QColor(128, 37, 0), QColor(244, 249, 206)}};
  for (const auto& c : cases)
    for (int column = 0; column < 3; ++column) {
      EXPECT_EQ(Cell(list_, c.row, column, Qt::ForegroundRole).value<QColor>(), c.text) << c.row;
      EXPECT_EQ(Cell(list_, c.row, column, Qt::BackgroundRole).value<QColor>(), c.back) << c.row;
    }
  WindowSnapshots::Save(&list_, "RecordListColoured");

  // Colours set while colouring is off are kept and show once it is on again. Row 1 takes the
  // second value, 0xFF00, as its text colour and the fourth, 0xFFFFFF, as its background.
  list_.m_bColorRows = false;
  list_.SetColors(0xFF, 0xFF00, 0xFF0000, 0xFFFFFF);
  EXPECT_FALSE(Cell(list_, 0, 0, Qt::ForegroundRole).isValid()) << "colouring off: the list's own colours";
  EXPECT_FALSE(Cell(list_, 1, 0, Qt::BackgroundRole).isValid());
  list_.m_bColorRows = true;
  EXPECT_EQ(Cell(list_, 1, 0, Qt::ForegroundRole).value<QColor>(), QColor(0, 255, 0));
  EXPECT_EQ(Cell(list_, 1, 0, Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 255));
}

// The moves do not wrap round. The last step checks that SelectNext at the end did not push the
// mark past the last row: one step back from row 2 must give row 1.
TEST_F(RecordListTest, SelectionMovesStopAtBothEnds) {
  AddThreeRows();
  ClickRow(1);
  EXPECT_EQ(list_.GetSelectedData(), 2u) << "a click selects";
  list_.SelectFirst();
  list_.SelectPrevious();
  EXPECT_EQ(list_.GetSelectionMark(), 0);
  list_.SelectNext();
  EXPECT_EQ(list_.GetSelectionMark(), 1);
  list_.SelectLast();
  list_.SelectNext();
  EXPECT_EQ(list_.GetSelectionMark(), 2);
  EXPECT_EQ(list_.GetSelectedData(), 3u);
  list_.SelectPrevious();
  EXPECT_EQ(list_.GetSelectionMark(), 1);
}

// Both toggles act on the selected row. The first call finds row 2 selected by the last add, yet
// does nothing, because the list has no check boxes at that point.
TEST_F(RecordListTest, CheckBoxesToggleByKeyAndAllAtOnce) {
  AddThreeRows();
  list_.ToggleSelectedCheck();
  EXPECT_FALSE(list_.GetCheck(2)) << "no check boxes, nothing to toggle";

  list_.SetCheckBoxes(true);
  list_.SelectRow(1);
  list_.ToggleSelectedCheck();
  EXPECT_TRUE(list_.GetCheck(1));
  EXPECT_FALSE(list_.GetCheck(0));
  // Row 1 is still the current row and was ticked just above, so the space bar must clear it.
  list_.setFocus();
  QTest::keyClick(&list_, Qt::Key_Space);
  EXPECT_FALSE(list_.GetCheck(1)) << "the space bar toggles the current row";

  list_.CheckAll(true);
  EXPECT_TRUE(list_.GetCheck(0) && list_.GetCheck(1) && list_.GetCheck(2));
  WindowSnapshots::Save(&list_, "RecordListChecked");
  ClickHeader(1);
  EXPECT_TRUE(list_.GetCheck(0) && list_.GetCheck(1) && list_.GetCheck(2)) << "checks move with their rows";
  list_.CheckAll(false);
  EXPECT_FALSE(list_.GetCheck(0) || list_.GetCheck(1) || list_.GetCheck(2));
}

// After a deletion no neighbouring row takes over the selection, so a repeated delete cannot
// remove a record the user never picked. The first call shows that deleting from an empty list is
// harmless, and the end that clearing the rows keeps the columns.
TEST_F(RecordListTest, DeletingTheSelectedRowLeavesNoMark) {
  list_.DeleteSelected();
  AddThreeRows();
  ClickRow(1);
  list_.DeleteSelected();
  EXPECT_EQ(ItemDataInRowOrder(), (std::vector<DWORD>{1, 3}));
  EXPECT_EQ(list_.GetSelectedData(), kNoMark);
  list_.DeleteSelected();
  EXPECT_EQ(list_.GetItemCount(), 2) << "nothing is deleted without a mark";

  list_.DeleteAllRows();
  EXPECT_EQ(list_.GetItemCount(), 0);
  EXPECT_EQ(list_.GetColumnCount(), 3);
  EXPECT_EQ(list_.GetSelectedData(), kNoMark);
}

// A large result's rows: the source is asked for a row's texts only when
// the row is shown, read or rewritten, once each; a sort reads them all.
TEST_F(RecordListTest, RowsAddedOnDemandAreAskedForOnlyWhenNeeded) {
  // The rows get their indexes, 0 to 999, as item data, and that number is what the callback
  // receives.
  constexpr int kRows = 1000;
  std::set<DWORD> asked;
  int calls = 0;
  list_.AddRowsOnDemand(kRows, [&](DWORD item) {
    asked.insert(item);
    // The set holds the different rows asked for and the counter holds the requests. As long as
    // the two agree, no row was asked for twice.
    ++calls;
    RowTextDateText7 row;
    // Starting at 1000 gives every row a four-digit number, so text order and item order agree;
    // "row 9" and "row 10" would not.
    row.text = "row " + std::to_string(1000 + item);
    row.date = Date(2010, 9, 22);
    row.texts[0] = "place " + std::to_string(item);
    return row;
  });
  // Painting is what asks for the visible rows, so it is forced here before anything is counted.
  // The set is ordered, so its last element is the highest row asked for; a list 200 pixels high
  // must not reach row 20.
  QApplication::processEvents();
  list_.repaint();
  ASSERT_EQ(list_.GetItemCount(), kRows);
  EXPECT_FALSE(asked.empty()) << "the visible rows are shown";
  EXPECT_LT(*asked.rbegin(), 20u) << "only the rows in view are read";
  EXPECT_EQ(list_.GetItemData(700), 700u) << "item data need no texts";
  EXPECT_EQ(asked.count(700), 0u);

  EXPECT_EQ(list_.GetItemText(700, 0), "row 1700");
  EXPECT_EQ(list_.GetItemText(700, 1), "09.22.2010");
  EXPECT_EQ(list_.GetItemText(700, 2), "place 700");
  // Selecting the last row brings it into view, and the repaint then reads the rows around it.
  list_.SelectRow(kRows - 1);
  list_.repaint();
  EXPECT_EQ(Cell(list_, kRows - 1, 0, Qt::DisplayRole).toString(), QStringLiteral("row 1999"));
  EXPECT_LT(asked.size(), 60u) << "the rows in view at both ends and the one read";
  EXPECT_EQ(calls, static_cast<int>(asked.size())) << "each row is asked for once";

  // Rewrites row 500 of the on-demand rows. The 0 in the item data's place is ignored as in any
  // update: after the sort this row is still found by item data 500.
  list_.AddRow(RowTextDateText7{true, "renamed", Date(2011, 1, 2), {"there"}, 0, 500});
  EXPECT_EQ(list_.GetItemText(500, 0), "renamed");
  EXPECT_EQ(list_.GetItemText(500, 2), "there") << "a rewritten row's texts replace the source's";

  list_.Sort(0, false);
  EXPECT_EQ(static_cast<int>(asked.size()), kRows);
  EXPECT_EQ(list_.GetItemData(0), 999u);
  EXPECT_EQ(list_.GetItemText(0, 0), "row 1999");
  EXPECT_EQ(list_.GetItemData(kRows - 1), 500u) << "\"renamed\" comes after every \"row\" going down";
}

// Rows whose records know their own order: a sort asks the order source
// with the rows' item data in their present order and reads no row for it;
// when the source cannot tell, or tells a wrong order, the list sorts the
// texts itself, reading every row.
TEST_F(RecordListTest, RowsAddedOnDemandAreSortedByTheirOrderSourceWithoutReadingThem) {
  constexpr int kRows = 500;
  std::set<DWORD> asked;
  // Fills only the first column, so the texts of column 2 are empty and could not produce the
  // order expected from the first sort below.
  auto source = [&](DWORD item) {
    asked.insert(item);
    RowTextDateText7 row;
    row.text = "row " + std::to_string(1000 + item);
    return row;
  };
  struct Call {
    int column;
    bool ascending;
    std::vector<DWORD> items;
  };
  std::vector<Call> calls;
  // The order callback returns this variable by reference to the local, so changing it between
  // sorts changes the next reply. An empty optional means the source cannot tell.
  std::optional<std::vector<int>> answer;
  list_.AddRowsOnDemand(kRows, source, [&](int column, bool ascending, const std::vector<DWORD>& items) {
    calls.push_back({column, ascending, items});
    return answer;
  });
  QApplication::processEvents();
  list_.repaint();
  // The rows that painting has already read. The count must be the same after a sort done by the
  // order source.
  const std::size_t shown = asked.size();
  ASSERT_GT(shown, 0u);

  // The source's order: the rows reversed.
  answer.emplace();
  // The list starts 499, 498 and so on down to 0, so the row with item data 499 must move to the
  // top.
  for (int i = kRows - 1; i >= 0; --i) answer->push_back(i);
  list_.Sort(2, false);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].column, 2);
  EXPECT_FALSE(calls[0].ascending);
  ASSERT_EQ(calls[0].items.size(), static_cast<std::size_t>(kRows));
  EXPECT_EQ(calls[0].items[0], 0u);
  EXPECT_EQ(calls[0].items[kRows - 1], static_cast<DWORD>(kRows - 1));
  EXPECT_EQ(list_.GetItemData(0), static_cast<DWORD>(kRows - 1));
  EXPECT_EQ(list_.GetItemData(kRows - 1), 0u);
  EXPECT_EQ(asked.size(), shown) << "no row is read for the sort";
  list_.repaint();
  EXPECT_EQ(list_.GetItemText(0, 0), "row 1499");

  // Asked again with the item data in the new order; a wrong answer (one row
  // short) and no answer leave the sort to the texts.
  answer->pop_back();
  // The reply now has 499 entries for 500 rows. The source is still asked, but its answer is
  // refused and the texts are read and sorted: "row 1000" comes first, whereas the short answer
  // would have turned the order round.
  list_.Sort(0, true);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].items[0], static_cast<DWORD>(kRows - 1));
  EXPECT_EQ(static_cast<int>(asked.size()), kRows) << "the texts sort reads every row";
  EXPECT_EQ(list_.GetItemData(0), 0u);
  EXPECT_EQ(list_.GetItemText(kRows - 1, 0), "row 1499");
  answer.reset();
  list_.Sort(0, false);
  EXPECT_EQ(calls.size(), 2u) << "every row read: the list sorts its own texts";
  EXPECT_EQ(list_.GetItemData(0), static_cast<DWORD>(kRows - 1));
}

// A column index outside the list, 3 or -1 here, gives an empty caption.
TEST_F(RecordListTest, ColumnsAreReadSavedAndDeleted) {
  AddThreeRows();
  EXPECT_EQ(list_.GetColumnCount(), 3);
  EXPECT_EQ(list_.GetColumnText(1), "Years");
  EXPECT_EQ(list_.GetColumnText(3), "");
  EXPECT_EQ(list_.GetColumnText(-1), "");
  list_.SetColumnText(0, "Skills");
  EXPECT_EQ(list_.model()->headerData(0, Qt::Horizontal).toString(), "Skills");

  list_.SaveLayout("PRS_LIST%i");
  CRegistrySettings widths(kWidthsKey);
  int column = 1;
  list_.SaveColumnWidth(&widths, "Years width", column);
  // Column 3 is one past the last and a null settings object has nowhere to write. Both calls must
  // be skipped quietly, which leaves "Years width" with its 70 pixels as the one stored value.
  int beyond = 3;
  list_.SaveColumnWidth(&widths, "Beyond width", beyond);
  list_.SaveColumnWidth(nullptr, "Nowhere", column);
  EXPECT_EQ(widths.GetDword("Years width"), 70u);
  const auto names = registry::Key::Create(registry::Root::CurrentUser, kWidthsKey).ValueNames();
  EXPECT_EQ(names, std::vector<std::string>{"Years width"}) << "nothing else is stored, the layout neither";

  // Without columns there is nothing to hold the texts, so the rows go too.
  list_.DeleteAllColumns();
  EXPECT_EQ(list_.GetColumnCount(), 0);
  EXPECT_EQ(list_.GetItemCount(), 0);
}

// The words are looked for anywhere in the caption, and some take precedence: "Foreign Experience"
// gives 2 although "Experience" alone gives 4, and "Years in period" gives 4 although "Period"
// alone gives 5. A caption with none of them, even an empty one, gives 2.
TEST(RecordListColumnKindTest, CaptionsGiveTheirKindsWithoutRegardToCase) {
  struct Case {
    const char* caption;
    int kind;
  } cases[] = {
      {"Foreign Experience", 2},
      {"FOREIGN EXPERIENCE, years", 2},
      {"Experience", 4},
      {"Years", 4},
      {"Total years of work", 4},
      {"Years in period", 4},
      {"Period", 5},
      {"Last PERIOD", 5},
      {"Name", 2},
      {"", 2},
      {"Foreign", 2},
      {"Expert", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(CRecordListCtrl::GetColumnKind(c.caption), c.kind) << c.caption;
}

// The selection and the ticks are separate: HasSelection follows the mark and works without check
// boxes, while the count is 0 once the boxes are off, even though three rows had just been ticked.
TEST_F(RecordListTest, TickedRowsAreCountedOnlyWhileTheListHasCheckBoxes) {
  EXPECT_FALSE(list_.HasSelection());
  AddThreeRows();
  EXPECT_TRUE(list_.HasSelection()) << "each new row was selected";
  EXPECT_EQ(list_.GetCheckedCount(), 0);
  list_.SetCheckBoxes(true);
  EXPECT_EQ(list_.GetCheckedCount(), 0);
  list_.SelectRow(2);
  EXPECT_TRUE(list_.HasSelection());
  list_.ToggleSelectedCheck();
  EXPECT_EQ(list_.GetCheckedCount(), 1);
  list_.CheckAll(true);
  EXPECT_EQ(list_.GetCheckedCount(), 3);
  list_.SetCheckBoxes(false);
  EXPECT_EQ(list_.GetCheckedCount(), 0) << "without check boxes no row counts as ticked";
  list_.DeleteSelected();
  EXPECT_FALSE(list_.HasSelection());
}

// Columns 140, 70 and 100 pixels wide; rows of equal height from the top.
TEST_F(RecordListTest, RowAndCellRectanglesFollowTheColumnWidths) {
  AddThreeRows();
  // Row n starts at n times this height. The inner rectangles lose one pixel on each side, so a
  // height of 2 or less would leave them nothing.
  const int height = list_.rowHeight(0);
  ASSERT_GT(height, 2);
  // The row's rectangle is as wide as its columns, 140 + 70 + 100 = 310, not as the list. With
  // false the same area shrinks to start at 1 and be 308 wide.
  EXPECT_EQ(list_.GetRowRect(1, true), QRect(0, height, 310, height));
  EXPECT_EQ(list_.GetRowRect(1, false), QRect(1, height + 1, 308, height - 2));
  EXPECT_EQ(list_.GetCellRect(1, 0, true), QRect(0, height, 140, height));
  EXPECT_EQ(list_.GetCellRect(1, 1, true), QRect(140, height, 70, height));
  EXPECT_EQ(list_.GetCellRect(2, 2, true), QRect(210, 2 * height, 100, height));
  EXPECT_EQ(list_.GetCellRect(2, 2, false), QRect(211, 2 * height + 1, 98, height - 2));
  EXPECT_EQ(list_.GetCellRect(1, 1, true), list_.visualRect(list_.model()->index(1, 1))) << "where the cell is drawn";
  // Row 3 and column 3 are just past the end, and give a null rectangle.
  EXPECT_TRUE(list_.GetRowRect(3, true).isNull());
  EXPECT_TRUE(list_.GetCellRect(0, 3, true).isNull());
}

// Each column takes the wider of its texts and its caption, never less than
// 10 pixels; a negative column sizes every column.
TEST_F(RecordListTest, AutoSizedColumnsFitTheWiderOfTextsAndCaption) {
  const QFontMetrics metrics = list_.fontMetrics();
  const std::string longText = "a rather long name of a candidate";
  const std::string longCaption = "A caption far wider than its numbers";
  list_.SetColumnText(1, longCaption);
  list_.AddRow(RowText3{false, {longText, "9", ""}, 1});
  list_.SetColumnText(2, "");

  list_.AutoSizeColumns(0);
  // The exact margin round a text depends on the style, so the width is only held between the
  // text's own width and 40 pixels more.
  const int textWidth = metrics.horizontalAdvance(QString::fromStdString(longText));
  EXPECT_GE(list_.columnWidth(0), textWidth) << "the contents are wider than \"Name\"";
  EXPECT_LT(list_.columnWidth(0), textWidth + 40);
  EXPECT_EQ(list_.columnWidth(1), 70) << "only the given column";

  // A header that allows narrow sections: the list's own least width counts.
  list_.horizontalHeader()->setMinimumSectionSize(0);
  list_.AutoSizeColumns(-1);
  const int captionWidth = metrics.horizontalAdvance(QString::fromStdString(longCaption));
  EXPECT_GE(list_.columnWidth(1), captionWidth) << "the caption is wider than \"9\"";
  EXPECT_LT(list_.columnWidth(1), captionWidth + 40);
  EXPECT_EQ(list_.columnWidth(2), 10) << "no caption and no text: the least width";
  // A list left with its updates disabled would stop repainting, so they must be on again after
  // sizing.
  EXPECT_TRUE(list_.updatesEnabled());
}

// The icon path is a Qt resource path, so the resources are registered first. The number passed is
// one less than the images made: 2 gives three and 0 gives one. A second call replaces the earlier
// images and does not add to them.
TEST_F(RecordListTest, ImageListHoldsOneIconMoreThanAskedAndIsMadeAnew) {
  RegisterIconResources();
  EXPECT_EQ(list_.m_pImageList, nullptr);
  list_.CreateImageList(":/icons/list.svg", 2);
  ASSERT_NE(list_.m_pImageList, nullptr);
  ASSERT_EQ(list_.m_pImageList->size(), 3);
  for (const QPixmap& image : *list_.m_pImageList) {
    EXPECT_EQ(image.size(), QSize(16, 16));
    EXPECT_FALSE(image.isNull());
  }
  list_.CreateImageList(":/icons/list.svg", 0);
  EXPECT_EQ(list_.m_pImageList->size(), 1) << "the earlier images are gone";
}

// The script must exist before ShowMessage is called, because that call does not return until the
// box is closed, and it is the script that closes it. The format is copied to a local while the
// box is still there. It must be plain text, so that the <b> in the message appears as typed.
TEST(RecordListMessageTest, AMessageIsAnInformationBoxUnderTheApplicationTitle) {
  bool plain = false;
  ModalScript script([&](QWidget& window) {
    auto* box = qobject_cast<QMessageBox*>(&window);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->parentWidget(), nullptr);
    EXPECT_EQ(box->icon(), QMessageBox::Information);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
    plain = box->textFormat() == Qt::PlainText;
    WindowSnapshots::Save(box, "RecordListMessage");
    ModalScript::Click(*box);
  });
  CRecordListCtrl::ShowMessage("<b>3 rows</b> were not saved");
  EXPECT_EQ(script.Boxes(), std::vector<std::string>{"Hirobe 3.4: <b>3 rows</b> were not saved"});
  EXPECT_TRUE(plain);
}

// The item data decides the colour: a row with kSearchedSkill is red on white even while row
// colouring is off. Another row has no colours of its own until colouring is turned on, and then
// takes the usual pair for its position, here without LoadListColors having been called.
TEST(SkillListTest, SearchedSkillsAreRedOnWhiteAndTheOthersKeepTheListColours) {
  CSkillListCtrl skills;
  skills.setObjectName("SkillList");
  skills.InsertColumn(0, "Skills", Qt::AlignLeft, 200);
  skills.InsertColumn(1, "YY.MM", Qt::AlignLeft, 70);
  skills.InsertColumn(2, "Last year used", Qt::AlignLeft, 100);
  skills.AddRow(RowTextAmountShort{false, "  Java", 5.06, 2010, CSkillListCtrl::kSearchedSkill});
  skills.AddRow(RowTextAmountShort{false, "C++", 2.11, 2008, static_cast<DWORD>(-1)});
  skills.resize(400, 120);
  skills.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&skills));

  EXPECT_EQ(skills.GetItemText(0, 1), "5.06");
  EXPECT_EQ(skills.GetItemText(0, 2), "2010");
  EXPECT_EQ(skills.model()->index(0, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
  EXPECT_EQ(skills.model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 255));
  EXPECT_FALSE(skills.model()->index(1, 0).data(Qt::ForegroundRole).isValid()) << "colouring is off";
  skills.m_bColorRows = true;
  EXPECT_EQ(skills.model()->index(1, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 0));
  EXPECT_EQ(skills.model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(224, 224, 222));
  WindowSnapshots::Save(&skills, "SkillList");
}

}  // namespace
