#pragma once
// The row records of CRecordListCtrl::AddRow, one per row layout. Each is a
// RecordRow: the update flag (false: append a row; true: rewrite the texts
// of the row at `row`), the layout's values, then the row's item data and
// index; the index is read only when updating. A layout is its values, the
// table of its columns (which value each shows, and how) and whether the
// row is selected after it was added or rewritten.

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "com/Types.h"

using RowCells = std::vector<std::string>;

namespace row_column {

// How a column shows a value: texts as they are, or followed by two blanks
// (the skills rows that stand out by their text); dates as "mm.dd.yyyy";
// amounts with two decimals ("12.50"); numbers as they are ("-7"); an array
// of texts one a column.
void AppendText(RowCells& cells, const std::string& text);
void AppendPadded(RowCells& cells, const std::string& text);
void AppendDate(RowCells& cells, DATE date);
void AppendAmount(RowCells& cells, double amount);
void AppendNumber(RowCells& cells, short number);
void AppendTexts(RowCells& cells, std::span<const std::string> texts);

// How many columns a value takes.
template <class T>
constexpr std::size_t kWidthOf = 1;
template <std::size_t N>
constexpr std::size_t kWidthOf<std::array<std::string, N>> = N;
template <class Values, class T>
constexpr std::size_t WidthOf(T Values::*) {
  return kWidthOf<T>;
}

// A column of a layout (for an array of texts, a run of columns): `append`
// shows the value `member`.
template <auto append, auto member>
struct Column {
  static constexpr std::size_t kWidth = WidthOf(member);

  template <class Values>
  static void AppendTo(RowCells& cells, const Values& values) {
    append(cells, values.*member);
  }
};

template <auto member>
using Text = Column<AppendText, member>;
template <auto member>
using Padded = Column<AppendPadded, member>;
template <auto member>
using Date = Column<AppendDate, member>;
template <auto member>
using Amount = Column<AppendAmount, member>;
template <auto member>
using Number = Column<AppendNumber, member>;
template <auto member>
using TextArray = Column<AppendTexts, member>;

}  // namespace row_column

enum class AfterAdd { SelectRow, LeaveSelection };

struct RowUpdateFlag {
  bool update = false;
};

struct RowPlace {
  DWORD itemData = 0;
  int row = -1;
};

// A row of the layout with the values `Values` and the columns `Columns`, in
// order. An aggregate: {update, the values in their order, itemData, row}.
template <class Values, AfterAdd afterAdd, class... Columns>
struct RecordRow : RowUpdateFlag, Values, RowPlace {
  // The texts of the row's columns.
  RowCells Cells() const {
    RowCells cells;
    cells.reserve((Columns::kWidth + ...));
    (Columns::AppendTo(cells, static_cast<const Values&>(*this)), ...);
    return cells;
  }
};

// The layouts' values.
namespace row_values {
template <std::size_t N>
struct Texts {
  std::array<std::string, N> texts;
};
struct TextShort2 {
  std::string text;
  short number1 = 0;
  short number2 = 0;
};
struct DateText3 {
  DATE date = 0;
  std::array<std::string, 3> texts;
};
struct DateText2 {
  DATE date = 0;
  std::string textA;
  std::string textB;
};
struct TextAmount {
  std::string text;
  double amount = 0;
};
struct TextAmountShort {
  std::string text;
  double amount = 0;
  short number = 0;
};
struct TextAmountShort2 {
  std::string text;
  double amount = 0;
  short number1 = 0;
  short number2 = 0;
};
struct TextAmountTextAmount {
  std::string text1;
  double amount1 = 0;
  std::string text2;
  double amount2 = 0;
};
struct TextDateText3Amount {
  std::string text;
  DATE date = 0;
  std::array<std::string, 3> texts;
  double amount = 0;
};
struct TextDateText7 {
  std::string text;
  DATE date = 0;
  std::array<std::string, 7> texts;
};
}  // namespace row_values

// The layouts: their values, whether they select the row, and what their
// columns show from left to right.
namespace row_layouts {
using namespace row_values;
using namespace row_column;
using enum AfterAdd;

template <std::size_t N>
using RowTexts = RecordRow<Texts<N>, SelectRow, TextArray<&Texts<N>::texts>>;
using RowTextShort2 = RecordRow<TextShort2, SelectRow, Text<&TextShort2::text>, Number<&TextShort2::number1>,
                                Number<&TextShort2::number2>>;
using RowDateText3 = RecordRow<DateText3, SelectRow, Date<&DateText3::date>, TextArray<&DateText3::texts>>;
using RowDateText2 =
    RecordRow<DateText2, SelectRow, Text<&DateText2::textB>, Date<&DateText2::date>, Text<&DateText2::textA>>;
using RowTextAmount = RecordRow<TextAmount, SelectRow, Text<&TextAmount::text>, Amount<&TextAmount::amount>>;
using RowTextAmountShort = RecordRow<TextAmountShort, LeaveSelection, Text<&TextAmountShort::text>,
                                     Amount<&TextAmountShort::amount>, Number<&TextAmountShort::number>>;
using RowTextAmountShort2 =
    RecordRow<TextAmountShort2, LeaveSelection, Text<&TextAmountShort2::text>, Amount<&TextAmountShort2::amount>,
              Number<&TextAmountShort2::number1>, Number<&TextAmountShort2::number2>>;
using RowPaddedAmountShort = RecordRow<TextAmountShort, LeaveSelection, Padded<&TextAmountShort::text>,
                                       Amount<&TextAmountShort::amount>, Number<&TextAmountShort::number>>;
using RowPaddedAmountShort2 =
    RecordRow<TextAmountShort2, LeaveSelection, Padded<&TextAmountShort2::text>, Amount<&TextAmountShort2::amount>,
              Number<&TextAmountShort2::number1>, Number<&TextAmountShort2::number2>>;
using RowTextAmountTextAmount = RecordRow<TextAmountTextAmount, SelectRow, Text<&TextAmountTextAmount::text1>,
                                          Amount<&TextAmountTextAmount::amount1>, Text<&TextAmountTextAmount::text2>,
                                          Amount<&TextAmountTextAmount::amount2>>;
using RowTextDateText3Amount =
    RecordRow<TextDateText3Amount, LeaveSelection, Text<&TextDateText3Amount::text>, Date<&TextDateText3Amount::date>,
              TextArray<&TextDateText3Amount::texts>, Amount<&TextDateText3Amount::amount>>;
using RowTextDateText7 = RecordRow<TextDateText7, LeaveSelection, Text<&TextDateText7::text>,
                                   Date<&TextDateText7::date>, TextArray<&TextDateText7::texts>>;
}  // namespace row_layouts

using row_layouts::RowDateText2;
using row_layouts::RowDateText3;
using row_layouts::RowPaddedAmountShort;
using row_layouts::RowPaddedAmountShort2;
using row_layouts::RowTextAmount;
using row_layouts::RowTextAmountShort;
using row_layouts::RowTextAmountShort2;
using row_layouts::RowTextAmountTextAmount;
using row_layouts::RowTextDateText3Amount;
using row_layouts::RowTextDateText7;
using row_layouts::RowTexts;
using row_layouts::RowTextShort2;
using RowText1 = RowTexts<1>;
using RowText2 = RowTexts<2>;
using RowText3 = RowTexts<3>;
using RowText4 = RowTexts<4>;
using RowText5 = RowTexts<5>;

// The order of rows added on demand when sorted by a column, asked of
// whoever holds their records, so that a sort need not read every row:
// given the rows' item data in their present order, element i of the answer
// is the present index of the row that goes to place i. nullopt leaves the
// sort to the list, which then reads every row.
using RowOrderSource =
    std::function<std::optional<std::vector<int>>(int column, bool ascending, const std::vector<DWORD>& itemData)>;
