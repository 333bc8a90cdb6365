#pragma once
// The row records of CRecordListCtrl::AddRow, one per row layout. Each starts
// with the update flag (false: append a row; true: rewrite the texts of the
// row at `row`) and ends with the row's item data and index; the index is
// read only when updating.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "com/Types.h"

// One to five texts in columns 0 .. N-1. Selects the row.
template <std::size_t N>
struct RowTexts {
  bool update = false;
  std::array<std::string, N> texts;
  DWORD itemData = 0;
  int row = -1;
};
using RowText1 = RowTexts<1>;
using RowText2 = RowTexts<2>;
using RowText3 = RowTexts<3>;
using RowText4 = RowTexts<4>;
using RowText5 = RowTexts<5>;

// Amounts show two decimals ("12.50"), numbers as they are ("-7").

// 0: the text; 1, 2: the numbers. Selects the row.
struct RowTextShort2 {
  bool update = false;
  std::string text;
  short number1 = 0;
  short number2 = 0;
  DWORD itemData = 0;
  int row = -1;
};

// 0: text B; 1: the date ("mm.dd.yyyy"); 2: text A. Selects the row.
struct RowDateText2 {
  bool update = false;
  DATE date = 0;
  std::string textA;
  std::string textB;
  DWORD itemData = 0;
  int row = -1;
};

// 0: the text; 1: the amount. Selects the row.
struct RowTextAmount {
  bool update = false;
  std::string text;
  double amount = 0;
  DWORD itemData = 0;
  int row = -1;
};

// 0: the text; 1: the amount; 2: the number. Leaves the selection.
struct RowTextAmountShort {
  bool update = false;
  std::string text;
  double amount = 0;
  short number = 0;
  DWORD itemData = 0;
  int row = -1;
};

// 0: the text; 1: the amount; 2, 3: the numbers (the skills rows). Leaves the selection.
struct RowTextAmountShort2 {
  bool update = false;
  std::string text;
  double amount = 0;
  short number1 = 0;
  short number2 = 0;
  DWORD itemData = 0;
  int row = -1;
};

// 0: the text followed by two blanks; 1: the amount; 2: the number. Leaves
// the selection.
struct RowPaddedAmountShort {
  bool update = false;
  std::string text;
  double amount = 0;
  short number = 0;
  DWORD itemData = 0;
  int row = -1;
};

// 0: the text followed by two blanks; 1: the amount; 2, 3: the numbers.
// Leaves the selection.
struct RowPaddedAmountShort2 {
  bool update = false;
  std::string text;
  double amount = 0;
  short number1 = 0;
  short number2 = 0;
  DWORD itemData = 0;
  int row = -1;
};

// 0: text 1; 1: amount 1; 2: text 2; 3: amount 2. Selects the row.
struct RowTextAmountTextAmount {
  bool update = false;
  std::string text1;
  double amount1 = 0;
  std::string text2;
  double amount2 = 0;
  DWORD itemData = 0;
  int row = -1;
};

// 0: the text; 1: the date; 2 .. 4: the texts; 5: the amount. Leaves the
// selection.
struct RowTextDateText3Amount {
  bool update = false;
  std::string text;
  DATE date = 0;
  std::array<std::string, 3> texts;
  double amount = 0;
  DWORD itemData = 0;
  int row = -1;
};

// 0: the date ("mm.dd.yyyy"); 1 .. 3: the texts. Selects the row.
struct RowDateText3 {
  bool update = false;
  DATE date = 0;
  std::array<std::string, 3> texts;
  DWORD itemData = 0;
  int row = -1;
};

// The order of rows added on demand when sorted by a column, asked of
// whoever holds their records, so that a sort need not read every row:
// given the rows' item data in their present order, element i of the answer
// is the present index of the row that goes to place i. nullopt leaves the
// sort to the list, which then reads every row.
using RowOrderSource =
    std::function<std::optional<std::vector<int>>(int column, bool ascending, const std::vector<DWORD>& itemData)>;

// 0: the text; 1: the date; 2 .. 8: the texts (the candidate rows). Leaves the selection.
struct RowTextDateText7 {
  bool update = false;
  std::string text;
  DATE date = 0;
  std::array<std::string, 7> texts;
  DWORD itemData = 0;
  int row = -1;
};
