/*
 * Keeps the comparison names in one table and passes the lookups to it; a name's place in the list
 * matters.
 */
#include "manager/search/TextConditionList.h"

CTextConditionList::CTextConditionList() : table_({"Begins with...", "Exact", "Contains"}) {}

int CTextConditionList::GetCount() const { return table_.Count(); }
SHORT CTextConditionList::GetCode(const SHORT& index) const { return table_.CodeAt(index); }
std::string CTextConditionList::GetName(const SHORT& index) const { return table_.NameAt(index); }
