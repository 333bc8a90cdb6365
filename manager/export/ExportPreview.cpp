/*
 * Works out the sample's column widths and cell texts without touching any control. All three
 * methods limit the columns through ColumnCount, so widths and rows agree for the same number of
 * checked fields.
 */
#include "manager/export/ExportPreview.h"

#include <algorithm>

namespace {

int ColumnCount(int checkedFields) { return std::clamp(checkedFields, 0, CExportPreview::kMaxColumns); }

}  // namespace

std::vector<int> CExportPreview::ColumnWidths(int checkedFields, int clientWidth) {
  const int columns = ColumnCount(checkedFields);
  if (columns == 0) return {};
  if (columns < kMaxColumns) return std::vector<int>(static_cast<size_t>(columns), clientWidth / columns);
  // For a width of 420 this gives (420 - 20) / 3 = 133 three times and then 20; the division's
  // remainder of 1 stays unused.
  std::vector<int> widths(kMaxColumns - 1, (clientWidth - kMoreWidth) / (kMaxColumns - 1));
  widths.push_back(kMoreWidth);
  return widths;
}

std::vector<std::string> CExportPreview::Row(const std::vector<std::string>& values) {
  const int columns = ColumnCount(static_cast<int>(values.size()));
  std::vector<std::string> row(values.begin(), values.begin() + columns);
  // Exactly four values also lose the fourth to "...", matching the narrow column that
  // ColumnWidths makes.
  if (columns == kMaxColumns) row.back() = kMore;
  return row;
}

std::vector<std::string> CExportPreview::LastRow(int checkedFields) {
  return std::vector<std::string>(static_cast<size_t>(ColumnCount(checkedFields)), kMore);
}
