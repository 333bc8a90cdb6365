#pragma once
// CAuthMethodList: the SMTP authentication methods of a user's mail account,
// "AUTO" 0 to "AUTH_NTLM" 5, for a combo box filled by index.

#include <string>

#include "com/Types.h"
#include "manager/controls/CodeNameTable.h"

class CAuthMethodList {
 public:
  CAuthMethodList();
  virtual ~CAuthMethodList() = default;

  int GetCount() const;
  // -1 from index 6 on.
  SHORT GetCode(const unsigned& index) const;
  // "" from index 6 on.
  std::string GetName(const unsigned& index) const;

 private:
  CCodeNameTable table_;
};
