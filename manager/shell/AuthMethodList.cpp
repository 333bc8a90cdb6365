/*
 * Lists the authentication methods by position through two parallel arrays; a position past the
 * end, 6 or more, gives code -1 and an empty name.
 */
#include "manager/shell/AuthMethodList.h"

#include <iterator>

namespace {
constexpr const char* kNames[] = {"AUTO", "NONE", "AUTH_LOGIN", "AUTH_PLAIN", "AUTH_CRAM_MD5", "AUTH_NTLM"};
constexpr SHORT kCodes[] = {0, 1, 2, 3, 4, 5};
constexpr unsigned kCount = std::size(kNames);
}  // namespace

int CAuthMethodList::GetCount() const { return kCount; }
SHORT CAuthMethodList::GetCode(const unsigned& index) const { return index < kCount ? kCodes[index] : SHORT{-1}; }
std::string CAuthMethodList::GetName(const unsigned& index) const { return index < kCount ? kNames[index] : ""; }
