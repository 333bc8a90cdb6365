#pragma once
// CMailAddress: what makes a plain mail address, for the mail dialogs, the
// reports and the handing of a message to the user's mail program.

#include <string>

class CMailAddress {
 public:
  // A plain address: one "@" between non-empty parts, no blanks, list
  // separators, angle brackets or line breaks.
  static bool IsSingle(const std::string& address);
};
