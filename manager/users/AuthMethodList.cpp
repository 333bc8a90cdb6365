/*
 * Holds the six method names in a code and name table and answers the count, code and name queries
 * from it.
 */
#include "manager/users/AuthMethodList.h"

CAuthMethodList::CAuthMethodList()
    : table_({"AUTO", "NONE", "AUTH_LOGIN", "AUTH_PLAIN", "AUTH_CRAM_MD5", "AUTH_NTLM"}) {}

int CAuthMethodList::GetCount() const { return table_.Count(); }
SHORT CAuthMethodList::GetCode(const unsigned& index) const { return table_.CodeAt(index); }
std::string CAuthMethodList::GetName(const unsigned& index) const { return table_.NameAt(index); }
