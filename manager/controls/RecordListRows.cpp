/*
 * Turns one value into its cell text and appends it at the end of the cells, so the order in which
 * RecordRow::Cells makes these calls is the order of the columns.
 */
#include "manager/controls/RecordListRows.h"

#include "manager/controls/ClientFormats.h"

namespace row_column {

void AppendText(RowCells& cells, const std::string& text) { cells.push_back(text); }

void AppendPadded(RowCells& cells, const std::string& text) { cells.push_back(text + "  "); }

void AppendDate(RowCells& cells, DATE date) { cells.push_back(FormatShortDate(date)); }

void AppendAmount(RowCells& cells, double amount) { cells.push_back(FormatAmount(amount)); }

void AppendNumber(RowCells& cells, short number) { cells.push_back(std::to_string(number)); }

void AppendTexts(RowCells& cells, std::span<const std::string> texts) {
  cells.insert(cells.end(), texts.begin(), texts.end());
}

}  // namespace row_column
