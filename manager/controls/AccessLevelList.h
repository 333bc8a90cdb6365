#pragma once
// CAccessLevelList: the access levels of the system's users, "Administrator"
// 0, "Manager" 1, "Recruiter" 2.

#include <string>

#include "com/Types.h"
#include "manager/controls/CodeNameTable.h"

class CAccessLevelList {
 public:
  CAccessLevelList();
  virtual ~CAccessLevelList() = default;

  int GetCount() const;
  // -1 from index 3 on.
  SHORT GetCode(const unsigned& index) const;
  // "" above level 2 (a negative 16-bit level widened counts as above 2).
  std::string GetName(const unsigned& level) const;
  // The name of the first entry with that code; "Guest" when none has it.
  std::string GetNameByCode(const LONG& code) const;

 private:
  CCodeNameTable table_;
};
