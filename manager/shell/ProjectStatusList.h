#pragma once
// CProjectStatusList: a project's status, "Active" 0 and "Inactive" 1, in
// the words of the string table.

#include <string>

#include "com/Types.h"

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
  std::string names_[2];
};
