/*
 * Answers questions about the fixed access levels from a code and name table; a code the table
 * does not accept as an index is named "Guest".
 */
#include "manager/controls/AccessLevelList.h"

CAccessLevelList::CAccessLevelList() : table_({"Administrator", "Manager", "Recruiter"}) {}

int CAccessLevelList::GetCount() const { return table_.Count(); }
SHORT CAccessLevelList::GetCode(const unsigned& index) const { return table_.CodeAt(index); }
std::string CAccessLevelList::GetName(const unsigned& level) const { return table_.NameAt(level); }

std::string CAccessLevelList::GetNameByCode(const LONG& code) const {
  return table_.IsIndex(code) ? table_.NameAt(code) : "Guest";
}
