/*
 * Looks up a search period's name and length in days by its position in one constant table. Both
 * getters check the position first, so position 2 gives "3 days" and 3.
 */
#include "manager/search/PeriodTable.h"

#include <iterator>
#include <utility>

namespace {

// "Not required" has 0 days, so GetDays can give -1 for a bad index without mistaking it for an
// entry.
constexpr std::pair<const char*, SHORT> kPeriods[] = {
    {"Not required", 0}, {"Day", 1},       {"3 days", 3},     {"Week", 7},
    {"Month", 31},       {"3 months", 93}, {"6 months", 186}, {"Year", 365},
};

bool IsIndex(int index) { return index >= 0 && index < static_cast<int>(std::size(kPeriods)); }

}  // namespace

int CPeriodTable::GetCount() const { return static_cast<int>(std::size(kPeriods)); }
std::string CPeriodTable::GetName(int index) const { return IsIndex(index) ? kPeriods[index].first : ""; }
SHORT CPeriodTable::GetDays(int index) const { return IsIndex(index) ? kPeriods[index].second : SHORT{-1}; }
