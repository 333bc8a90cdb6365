#pragma once
// United States ZIP codes (or their 3- and 4-digit prefixes) with their
// county and state, sorted by code. No code is a prefix of another: the
// search could miss the shorter one. The texts are UTF-8.

#include <span>
#include <string_view>

struct ZipCounty {
  std::string_view zip;
  std::string_view county;
  std::string_view state;
};

class ZipTable {
 public:
  explicit ZipTable(std::span<const ZipCounty> rows) : rows_(rows) {}
  // The table compiled into the library.
  static ZipTable BuiltIn();

  // Binary search comparing the first min(length of key, length of entry)
  // characters, so a ZIP finds its own entry or its prefix's; null when none.
  const ZipCounty* Find(std::string_view zip) const;
  std::size_t Size() const { return rows_.size(); }

 private:
  std::span<const ZipCounty> rows_;
};
