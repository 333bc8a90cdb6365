#pragma once
// CPasswordLength: how long a user's new password must be, for the users form
// and the password dialog alike.

#include <string>
#include <string_view>

class CPasswordLength {
 public:
  static constexpr int kMinimum = 8;

  // Whether a password is shorter than kMinimum characters (not bytes: a
  // password of accented letters is as long as it looks).
  static bool IsTooShort(std::string_view password);
  // "The password must have at least 8 characters."
  static std::string TooShortText();
};
