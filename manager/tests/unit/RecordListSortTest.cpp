/*
 * Checks how the cells of a list column are sorted. The sorter first decides from the cells
 * whether the column holds numbers, dates or text, then orders the rows by that kind. It answers
 * with row indices, which the Sorted helper turns back into texts for comparison. The tests also
 * cover ties, empty cells and the two readers that turn a cell into a number or a date.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "manager/controls/ListSorter.h"

namespace {

using Texts = std::vector<std::string>;

// The views point into texts and own nothing, so texts must outlive them.
std::vector<std::string_view> Cells(const Texts& texts) { return {texts.begin(), texts.end()}; }

// The cells in the order the sorter gives them.
Texts Sorted(const Texts& texts, bool ascending) {
  Texts result;
  // Each index is the row to show at the next place: for "9", "10" descending the order is 1, 0.
  for (int from : CListSorter(Cells(texts)).Order(ascending)) result.push_back(texts[from]);
  return result;
}

TEST(RecordListSortTest, ColumnKindFollowsEveryFilledCell) {
  struct Case {
    Texts cells;
    ListColumnKind kind;
    const char* label;
  } cases[] = {
      {{"9", "10", "-3"}, ListColumnKind::Number, "whole numbers"},
      {{"12.50", "3.00", " 7.25 "}, ListColumnKind::Number, "amounts, blanks around"},
      {{"5", "", "  "}, ListColumnKind::Number, "empty cells do not decide"},
      {{"09.22.2010", "12.31.1999"}, ListColumnKind::Date, "dates"},
      {{"09.22.2010", ""}, ListColumnKind::Date, "a date and an empty cell"},
      {{"9", "ten"}, ListColumnKind::Text, "one word makes it text"},
      {{"9", "09.22.2010"}, ListColumnKind::Text, "numbers and dates mixed"},
      {{"1.2.3", "4"}, ListColumnKind::Text, "two points are no number"},
      {{"13.01.2010"}, ListColumnKind::Text, "month 13 is no date"},
      {{"12a", "3"}, ListColumnKind::Text, "a number with a tail"},
      {{"-", "+"}, ListColumnKind::Text, "a sign alone"},
      {{"+-5"}, ListColumnKind::Text, "two signs"},
      {{"Ünal", "élan"}, ListColumnKind::Text, "words beyond ASCII"},
      {{"", ""}, ListColumnKind::Text, "nothing filled"},
      {{}, ListColumnKind::Text, "no rows"},
  };
  // One filled cell that does not fit turns the column into text. Blank cells have no say, and a
  // column with no filled cell is text.
  for (const auto& c : cases) EXPECT_EQ(CListSorter(Cells(c.cells)).Kind(), c.kind) << c.label;
}

TEST(RecordListSortTest, CellsSortByTheirColumnsKind) {
  struct Case {
    Texts cells;
    bool ascending;
    Texts expected;
    const char* label;
  } cases[] = {
      {{"apple", "cherry", "Banana"}, true, {"apple", "Banana", "cherry"}, "text ignores case"},
      {{"apple", "cherry", "Banana"}, false, {"cherry", "Banana", "apple"}, "text descending"},
      {{"9", "10", "100", "-1"}, true, {"-1", "9", "10", "100"}, "10 after 9"},
      {{"9", "10", "100", "-1"}, false, {"100", "10", "9", "-1"}, "numbers descending"},
      {{"5.06", "12.50", "0.11"}, true, {"0.11", "5.06", "12.50"}, "amounts by value"},
      {{"09.22.2010", "12.31.1999", "01.05.2010"},
       true,
       {"12.31.1999", "01.05.2010", "09.22.2010"},
       "dates by year, month, day"},
      {{"09.22.2010", "12.31.1999", "01.05.2010"},
       false,
       {"09.22.2010", "01.05.2010", "12.31.1999"},
       "dates descending"},
      {{"", "9", " ", "10"}, true, {"9", "10", "", " "}, "empty numbers last, in their order"},
      {{"", "9", " ", "10"}, false, {"10", "9", "", " "}, "empty cells last descending too"},
      {{"b", "", "A"}, true, {"A", "b", ""}, "empty text last"},
      {{"Émile", "zed", "éclair"}, true, {"zed", "éclair", "Émile"}, "case ignored beyond ASCII too"},
      {{"", "01.02.2003"}, false, {"01.02.2003", ""}, "empty date last"},
  };
  // Blank cells come last in both directions and keep their row order, so descending is not simply
  // ascending reversed. Accented letters ignore case but still sort after "zed".
  for (const auto& c : cases) EXPECT_EQ(Sorted(c.cells, c.ascending), c.expected) << c.label;
}

TEST(RecordListSortTest, EqualCellsKeepTheirRowsOrder) {
  const Texts texts{"b", "A", "a", "B", "a"};
  const std::vector<std::string_view> cells = Cells(texts);
  // Rows 1, 2 and 4 hold the a's, rows 0 and 3 the b's. Descending swaps the two groups but not
  // the rows inside them; reversing the ascending result would give 3, 0, 4, 2, 1.
  EXPECT_EQ(CListSorter(cells).Order(true), (std::vector<int>{1, 2, 4, 0, 3}));
  EXPECT_EQ(CListSorter(cells).Order(false), (std::vector<int>{0, 3, 1, 2, 4}));
}

TEST(RecordListSortTest, ReadsNumbersAndDatesWhole) {
  EXPECT_EQ(CListSorter::ReadNumber(" -12.5 "), -12.5);
  EXPECT_EQ(CListSorter::ReadNumber("+7"), 7);
  // A cell is read whole or not at all: "1e5" is not cut down to 1.
  EXPECT_EQ(CListSorter::ReadNumber("1e5"), std::nullopt);
  EXPECT_EQ(CListSorter::ReadNumber("0x10"), std::nullopt);
  EXPECT_EQ(CListSorter::ReadNumber("1 000"), std::nullopt);
  // The date becomes one integer, 2010 * 10000 + 9 * 100 + 22, so comparing integers orders by
  // year, month and day.
  EXPECT_EQ(CListSorter::ReadDate("09.22.2010"), 20100922);
  EXPECT_EQ(CListSorter::ReadDate("9.22.2010"), std::nullopt);
  EXPECT_EQ(CListSorter::ReadDate("09.32.2010"), std::nullopt);
  EXPECT_EQ(CListSorter::ReadDate("09-22-2010"), std::nullopt);
}

}  // namespace
