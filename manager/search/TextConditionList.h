#pragma once
// CTextConditionList: the comparisons of a text search criterion, "Begins
// with..." 0, "Exact" 1, "Contains" 2.

#include <string>

#include "com/Types.h"
#include "manager/controls/CodeNameTable.h"

class CTextConditionList {
 public:
  CTextConditionList();
  virtual ~CTextConditionList() = default;

  int GetCount() const;
  // -1 for a negative index or one not below the count.
  SHORT GetCode(const SHORT& index) const;
  // "" for a negative index or one not below the count.
  std::string GetName(const SHORT& index) const;

 private:
  CCodeNameTable table_;
};
