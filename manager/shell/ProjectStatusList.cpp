/*
 * Maps project status codes to names loaded once, at construction. GetName indexes by status code,
 * which works only while each code equals its position in kCodes.
 */
#include "manager/shell/ProjectStatusList.h"

#include <iterator>

#include "manager/shell/StringTable.h"

namespace {
constexpr SHORT kCodes[] = {0, 1};
constexpr unsigned kCount = std::size(kCodes);
}  // namespace

CProjectStatusList::CProjectStatusList() : names_{LoadResString(61516), LoadResString(61517)} {}

int CProjectStatusList::GetCount() const { return kCount; }
SHORT CProjectStatusList::GetCode(unsigned index) const { return index < kCount ? kCodes[index] : SHORT{-1}; }
std::string CProjectStatusList::GetName(unsigned status) const { return status < kCount ? names_[status] : ""; }
