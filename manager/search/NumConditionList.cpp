/*
 * Answers count, code and name queries by forwarding them to one table that is filled in the
 * constructor.
 */
#include "manager/search/NumConditionList.h"

CNumConditionList::CNumConditionList() : table_({"More or Equal", "More", "Less", "Less or Equal"}) {}

int CNumConditionList::GetCount() const { return table_.Count(); }
SHORT CNumConditionList::GetCode(const SHORT& index) const { return table_.CodeAt(index); }
std::string CNumConditionList::GetName(const SHORT& index) const { return table_.NameAt(index); }
