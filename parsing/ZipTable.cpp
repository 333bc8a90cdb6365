/*
 * Finds the county and state of a ZIP code by binary search over rows sorted by code, where a row
 * may hold a whole code or its leading digits.
 */
#include "parsing/ZipTable.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace generated {
#include "parsing/data/ZipCounties.inc"
}  // namespace generated

namespace {

// Compares over the shorter length: entry "606" and key "60614" both give "606", so they count as
// equal.
int ComparePrefix(std::string_view entry, std::string_view key) {
  std::size_t n = std::min(entry.size(), key.size());
  return entry.substr(0, n).compare(key.substr(0, n));
}

}  // namespace

// The generated table in this library's own row type, made once and never changed.
ZipTable ZipTable::BuiltIn() {
  // Static, because the returned table holds just a span into these rows.
  static const std::vector<ZipCounty> rows = [] {
    std::vector<ZipCounty> converted;
    converted.reserve(std::size(generated::kZipCounties));
    for (const auto& row : generated::kZipCounties) converted.push_back({row.zip, row.county, row.state});
    return converted;
  }();
  return ZipTable(rows);
}

const ZipCounty* ZipTable::Find(std::string_view zip) const {
  std::size_t low = 0;
  std::size_t high = rows_.size();
  while (low < high) {
    std::size_t middle = low + (high - low) / 2;
    int order = ComparePrefix(rows_[middle].zip, zip);
    if (order == 0) return &rows_[middle];
    if (order < 0)
      low = middle + 1;
    else
      high = middle;
  }
  return nullptr;
}
