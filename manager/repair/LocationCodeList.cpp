/*
 * Builds a name table by probing a function with rising codes, then translates both ways by
 * position.
 */
#include "manager/repair/LocationCodeList.h"

#include <algorithm>

CLocationCodeList::CLocationCodeList(std::string (*nameOf)(int code)) {
  // Ends only at an empty name, so nameOf must return one after its last code.
  for (int code = 0;; ++code) {
    std::string name = nameOf(code);
    if (name.empty()) break;
    names_.push_back(std::move(name));
  }
}

std::string CLocationCodeList::GetName(const long& code) const {
  // With three names, codes 0 to 2 pass and 3 gives "".
  if (code < 0 || code >= static_cast<long>(names_.size())) return "";
  return names_[static_cast<std::size_t>(code)];
}

long CLocationCodeList::GetCode(const std::string& name) const {
  const auto found = std::find(names_.begin(), names_.end(), name);
  return found == names_.end() ? 0 : static_cast<long>(found - names_.begin());
}
