#pragma once
// CProjectStatusList: a project's status, "Active" 0 and "Inactive" 1, in
// the words of the string table.

#include <string>

#include "com/Types.h"
#include "manager/controls/CodeNameTable.h"

class CProjectStatusList {
 public:
  CProjectStatusList();
  virtual ~CProjectStatusList() = default;

  int GetCount() const;
  // -1 from index 2 on.
  SHORT GetCode(unsigned index) const;
  // "" from status 2 on.
  std::string GetName(unsigned status) const;

 private:
  CCodeNameTable table_;
};
