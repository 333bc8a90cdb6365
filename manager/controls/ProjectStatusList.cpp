/*
 * Offers a fixed two-entry table of statuses whose names are loaded once, at construction, and
 * leaves each lookup and its range check to that table.
 */
#include "manager/controls/ProjectStatusList.h"

#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"

CProjectStatusList::CProjectStatusList() : table_({LoadResString(str::kActive), LoadResString(str::kInactive)}) {}

int CProjectStatusList::GetCount() const { return table_.Count(); }
SHORT CProjectStatusList::GetCode(unsigned index) const { return table_.CodeAt(index); }
std::string CProjectStatusList::GetName(unsigned status) const { return table_.NameAt(status); }
