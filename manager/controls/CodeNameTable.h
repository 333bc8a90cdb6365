#pragma once
// CCodeNameTable: the parallel names and 16-bit codes of a name list, by
// index; an index outside the table (negative, or not below the count) gives
// the code -1 and the name "".

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "com/Types.h"

class CCodeNameTable {
 public:
  // Codes equal to the positions of the names.
  explicit CCodeNameTable(std::vector<std::string> names) : names_(std::move(names)) {}

  int Count() const { return static_cast<int>(names_.size()); }
  bool IsIndex(long long index) const { return index >= 0 && index < static_cast<long long>(names_.size()); }
  SHORT CodeAt(long long index) const { return IsIndex(index) ? static_cast<SHORT>(index) : SHORT{-1}; }
  std::string NameAt(long long index) const { return IsIndex(index) ? names_[static_cast<std::size_t>(index)] : ""; }

 private:
  std::vector<std::string> names_;
};
