/*
 * Looks up the access levels by position or by code in two parallel arrays, which must list the
 * levels in the same order.
 */
#include "manager/shell/AccessLevelList.h"

#include <iterator>

namespace {
constexpr const char* kNames[] = {"Administrator", "Manager", "Recruiter"};
constexpr SHORT kCodes[] = {0, 1, 2};
constexpr unsigned kCount = std::size(kNames);
}  // namespace

int CAccessLevelList::GetCount() const { return kCount; }
SHORT CAccessLevelList::GetCode(const unsigned& index) const { return index < kCount ? kCodes[index] : SHORT{-1}; }
std::string CAccessLevelList::GetName(const unsigned& level) const { return level < kCount ? kNames[level] : ""; }

std::string CAccessLevelList::GetNameByCode(const LONG& code) const {
  for (unsigned i = 0; i < kCount; ++i)
    if (kCodes[i] == code) return kNames[i];
  // A code outside the table, such as 3 or -1, reads as Guest.
  return "Guest";
}
