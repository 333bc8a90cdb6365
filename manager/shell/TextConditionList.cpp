/*
 * Lists the three text match conditions, with name and code found by the same index.
 */
#include "manager/shell/TextConditionList.h"

#include <iterator>

namespace {
constexpr const char* kNames[] = {"Begins with...", "Exact", "Contains"};
constexpr SHORT kCodes[] = {0, 1, 2};
constexpr SHORT kCount = std::size(kNames);
bool IsIndex(SHORT index) { return index >= 0 && index < kCount; }
}  // namespace

int CTextConditionList::GetCount() const { return kCount; }
// An index outside 0 to 2 gives -1, which is none of the codes.
SHORT CTextConditionList::GetCode(const SHORT& index) const { return IsIndex(index) ? kCodes[index] : SHORT{-1}; }
std::string CTextConditionList::GetName(const SHORT& index) const { return IsIndex(index) ? kNames[index] : ""; }
