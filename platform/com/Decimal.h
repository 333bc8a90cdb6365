#pragma once
// DECIMAL: a 96-bit unsigned mantissa, a sign and a power-of-ten scale (0..28),
// the automation type that exact numeric database columns arrive as.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "com/Export.h"

struct KVCOM_API Decimal {
  static constexpr int kMaxScale = 28;
  static constexpr unsigned __int128 kMaxMantissa = (static_cast<unsigned __int128>(1) << 96) - 1;

  unsigned __int128 mantissa = 0;  // below 2^96
  std::uint8_t scale = 0;          // digits after the decimal point
  bool negative = false;

  // "-123.4500" style text; nullopt when it is not a number or does not fit
  // (digits beyond scale 28 are rounded half away from zero).
  static std::optional<Decimal> Parse(std::string_view text);
  static std::optional<Decimal> FromDouble(double value);
  static Decimal FromInteger(std::int64_t value);

  double ToDouble() const;
  // Plain text without exponent and without trailing zeros after the point.
  std::string ToString() const;
  // Rounded half to even; nullopt when outside int64.
  std::optional<std::int64_t> ToInteger() const;

  friend bool operator==(const Decimal& a, const Decimal& b) { return a.Compare(b) == 0; }
  int Compare(const Decimal& other) const;
};
