/*
 * Checks an address by its characters alone: "a@b" passes, while "@b", "a@" and "a@b@c" fail.
 */
#include "manager/controls/MailAddress.h"

bool CMailAddress::IsSingle(const std::string& address) {
  if (address.find_first_of(" \t\r\n,;<>\"") != std::string::npos) return false;
  const std::size_t at = address.find('@');
  return at != std::string::npos && at > 0 && at + 1 < address.size() && address.find('@', at + 1) == std::string::npos;
}
