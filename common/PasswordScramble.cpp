/*
 * Turns a password into hexadecimal text and back, both ways through ScrambleUnits, since the same
 * XOR applied twice restores the units.
 */
#include "common/PasswordScramble.h"

#include <cstdio>

#include "com/Bstr.h"

std::u16string ScrambleUnits(std::u16string_view units) {
  std::u16string result(units);
  // The key grows with the position: "AA" gives 0x0041 ^ 0x5A3C = 0x5A7D, then 0x0041 ^ 0x5A3D =
  // 0x5A7C, stored as "5a7d5a7c".
  for (std::size_t i = 0; i < result.size(); ++i)
    result[i] = static_cast<char16_t>(result[i] ^ static_cast<std::uint16_t>(i + kScrambleKey));
  return result;
}

std::string ScramblePassword(std::string_view password) {
  std::string stored;
  for (char16_t unit : ScrambleUnits(Utf8ToUtf16(password))) {
    // Four digits and the terminating zero.
    char digits[5];
    std::snprintf(digits, sizeof digits, "%04x", static_cast<unsigned>(unit));
    stored += digits;
  }
  return stored;
}

std::optional<std::string> UnscramblePassword(std::string_view stored) {
  // Units have no separator, so the length must be a multiple of four; empty text passes and gives
  // an empty password.
  if (stored.size() % 4 != 0) return std::nullopt;
  std::u16string units;
  for (std::size_t i = 0; i < stored.size(); i += 4) {
    unsigned value = 0;
    for (char c : stored.substr(i, 4)) {
      int digit = c >= '0' && c <= '9'   ? c - '0'
                  : c >= 'a' && c <= 'f' ? c - 'a' + 10
                  : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                         : -1;
      if (digit < 0) return std::nullopt;
      value = value * 16 + static_cast<unsigned>(digit);
    }
    units += static_cast<char16_t>(value);
  }
  return Utf16ToUtf8(ScrambleUnits(units));
}
