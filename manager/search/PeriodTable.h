#pragma once
// CPeriodTable: the periods of "Find result for last:", each a name and its
// length in days.

#include <string>

#include "com/Types.h"

class CPeriodTable {
 public:
  int GetCount() const;
  // "" outside the table.
  std::string GetName(int index) const;
  // -1 outside the table.
  SHORT GetDays(int index) const;
};
