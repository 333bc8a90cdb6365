/*
 * Serves a fixed list of numeric comparisons by position; an index outside it gives code -1 and an
 * empty name.
 */
#include "manager/shell/NumConditionList.h"

#include <iterator>

namespace {
constexpr const char* kNames[] = {"More or Equal", "More", "Less", "Less or Equal"};
// Runs parallel to kNames, whose length alone sets kCount: index 2 gives "Less" and code 2.
constexpr SHORT kCodes[] = {0, 1, 2, 3};
constexpr SHORT kCount = std::size(kNames);
bool IsIndex(SHORT index) { return index >= 0 && index < kCount; }
}  // namespace

int CNumConditionList::GetCount() const { return kCount; }
SHORT CNumConditionList::GetCode(const SHORT& index) const { return IsIndex(index) ? kCodes[index] : SHORT{-1}; }
std::string CNumConditionList::GetName(const SHORT& index) const { return IsIndex(index) ? kNames[index] : ""; }
