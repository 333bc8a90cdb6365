#pragma once
// CNumConditionList: the comparisons of a numeric search criterion, "More or
// Equal" 0, "More" 1, "Less" 2, "Less or Equal" 3.

#include <string>

#include "com/Types.h"
#include "manager/controls/CodeNameTable.h"

class CNumConditionList {
 public:
  CNumConditionList();
  virtual ~CNumConditionList() = default;

  int GetCount() const;
  // -1 for a negative index or one not below the count.
  SHORT GetCode(const SHORT& index) const;
  // "" for a negative index or one not below the count.
  std::string GetName(const SHORT& index) const;

 private:
  CCodeNameTable table_;
};
