#pragma once
// CLocationCodeList: a list of code names in which a name's position is its
// code. The education and work-status lists derive from it.

#include <string>
#include <vector>

class CLocationCodeList {
 public:
  virtual ~CLocationCodeList() = default;

  // The name of the code; "" for a code outside the list.
  std::string GetName(const long& code) const;
  // The code of the name that equals it exactly (case counts); 0, the code of
  // "Unknown", when none does.
  long GetCode(const std::string& name) const;
  // The names in code order, for option lists.
  const std::vector<std::string>& GetNames() const { return names_; }

 protected:
  // Fills the list with `nameOf(0)`, `nameOf(1)` ... up to the first empty name.
  explicit CLocationCodeList(std::string (*nameOf)(int code));

 private:
  std::vector<std::string> names_;
};
