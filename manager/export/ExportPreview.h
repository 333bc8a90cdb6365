#pragma once
// CExportPreview: the shape of the separator page's sample. It shows the
// first four candidates in at most four columns: with four or more fields
// checked, three field columns and a narrow fourth column of "..."; a last
// row of "..." cells closes it. The sample shows the values as they are,
// whatever the separator.

#include <string>
#include <vector>

class CExportPreview {
 public:
  static constexpr int kMaxRows = 4;
  static constexpr int kMaxColumns = 4;
  static constexpr int kMoreWidth = 20;
  static constexpr const char* kMore = "...";

  // The columns' widths for that many checked fields in a list whose client
  // area is `clientWidth` wide; none for no field.
  static std::vector<int> ColumnWidths(int checkedFields, int clientWidth);
  // A candidate's row from the values of its checked fields, in order.
  static std::vector<std::string> Row(const std::vector<std::string>& values);
  // The closing row.
  static std::vector<std::string> LastRow(int checkedFields);
};
