/*
 * Converts exact decimal numbers to and from text, doubles and 64-bit integers, and compares them.
 * A value is mantissa / 10^scale with a separate sign, and the work is done in 128-bit integers to
 * leave headroom above the 96-bit mantissa. Doubles come in through their printed text, so they
 * pass through the same parser as strings do.
 */
#include "com/Decimal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using u128 = unsigned __int128;

// Exact up to exponent 38; 10^39 no longer fits in 128 bits.
u128 PowerOfTen(int exponent) {
  u128 value = 1;
  for (int i = 0; i < exponent; ++i) value *= 10;
  return value;
}

}  // namespace

std::optional<Decimal> Decimal::Parse(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  Decimal result;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    result.negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Collect the significant digits and the position of the point.
  std::string digits;
  int fractionDigits = 0;
  bool seenPoint = false;
  bool seenDigit = false;
  std::size_t i = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      seenDigit = true;
      // Zeros before the first significant digit are dropped so they do not use up the digit
      // limit. Zeros after the point are kept because they count towards the scale.
      if (digits.empty() && c == '0' && !seenPoint) continue;
      digits += c;
      if (seenPoint) ++fractionDigits;
    } else if (c == '.' && !seenPoint) {
      seenPoint = true;
    } else {
      break;
    }
  }
  int exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negativeExponent = text[i++] == '-';
    // An exponent mark with nothing after it, as in "1e" or "1e-", is not a number.
    if (i == text.size()) return std::nullopt;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      exponent = exponent * 10 + (text[i] - '0');
      // Checked after each digit, so a long exponent is refused before the int can overflow.
      if (exponent > 1000) return std::nullopt;
    }
    if (negativeExponent) exponent = -exponent;
  }
  // Refuses text without a digit, such as "." or "-", and anything left over after the number.
  if (!seenDigit || i != text.size()) return std::nullopt;
  // "12.5e1" has digits 125, one fraction digit and exponent 1, so its scale is 0 and its value
  // 125.
  int scale = fractionDigits - exponent;
  // Too many digits for 96 bits: round away the least significant ones.
  while (digits.size() > 29 || scale > kMaxScale) {
    if (digits.empty()) break;
    bool roundUp = digits.back() >= '5';
    digits.pop_back();
    --scale;
    if (roundUp) {
      // Propagate the carry through the remaining digits.
      int k = static_cast<int>(digits.size()) - 1;
      while (k >= 0 && digits[static_cast<std::size_t>(k)] == '9') digits[static_cast<std::size_t>(k--)] = '0';
      if (k < 0)
        digits.insert(digits.begin(), '1');
      else
        ++digits[static_cast<std::size_t>(k)];
    }
  }
  u128 mantissa = 0;
  for (char c : digits) mantissa = mantissa * 10 + static_cast<u128>(c - '0');
  // A negative scale cannot be stored, so it is multiplied into the mantissa: "12.5e3" arrives as
  // 125 with scale -2 and becomes 12500 with scale 0. The test before each step keeps the product
  // within 96 bits.
  while (scale < 0) {
    if (mantissa > kMaxMantissa / 10) return std::nullopt;
    mantissa *= 10;
    ++scale;
  }
  if (mantissa > kMaxMantissa) return std::nullopt;
  result.mantissa = mantissa;
  result.scale = static_cast<std::uint8_t>(scale);
  // Zero carries no sign, so "-0" parses the same as "0".
  if (mantissa == 0) result.negative = false;
  return result;
}

std::optional<Decimal> Decimal::FromDouble(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  char text[64];
  // Prints 16 significant digits, which hides binary noise: 0.1 becomes "1.000000000000000e-01"
  // and parses to 10^15 with scale 16, exactly 0.1.
  std::snprintf(text, sizeof text, "%.15e", value);
  return Parse(text);
}

Decimal Decimal::FromInteger(std::int64_t value) {
  Decimal result;
  result.negative = value < 0;
  // Widened before negating, because the magnitude of INT64_MIN does not fit in int64.
  result.mantissa = value < 0 ? static_cast<u128>(-(static_cast<__int128>(value))) : static_cast<u128>(value);
  return result;
}

double Decimal::ToDouble() const {
  double value = static_cast<double>(mantissa) / std::pow(10.0, scale);
  return negative ? -value : value;
}

std::string Decimal::ToString() const {
  std::string digits;
  u128 rest = mantissa;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(rest % 10)));
    rest /= 10;
  } while (rest != 0);
  // Pads so that a digit stands before the point: mantissa 5 with scale 3 becomes "0005", then
  // "0.005".
  if (digits.size() <= scale) digits.insert(digits.begin(), scale + 1 - digits.size(), '0');
  std::string text = digits;
  if (scale > 0) {
    // Zeros are stripped only when there is a fraction, so 100 with scale 0 keeps its zeros, while
    // 1234500 with scale 4 gives "123.45".
    text.insert(text.size() - scale, ".");
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  if (negative && mantissa != 0) text.insert(text.begin(), '-');
  return text;
}

std::optional<std::int64_t> Decimal::ToInteger() const {
  u128 divisor = PowerOfTen(scale);
  u128 quotient = mantissa / divisor;
  u128 remainder = mantissa % divisor;
  // On an exact tie only an odd quotient moves up: 2.5 leaves quotient 2 and stays 2, while 3.5
  // goes from 3 to 4.
  if (remainder * 2 > divisor || (remainder * 2 == divisor && (quotient & 1))) ++quotient;
  // The negative side reaches one further, so a magnitude of 2^63 is accepted for INT64_MIN.
  if (quotient > static_cast<u128>(INT64_MAX) + (negative ? 1 : 0)) return std::nullopt;
  auto magnitude = static_cast<__int128>(quotient);
  return static_cast<std::int64_t>(negative ? -magnitude : magnitude);
}

int Decimal::Compare(const Decimal& other) const {
  // Zero has sign 0 whatever its flag or scale, so all zeros compare equal.
  auto signOf = [](const Decimal& d) { return d.mantissa == 0 ? 0 : d.negative ? -1 : 1; };
  int sign = signOf(*this);
  int otherSign = signOf(other);
  if (sign != otherSign) return sign < otherSign ? -1 : 1;
  // Same sign: compare the integer parts, then the fractions at a common
  // scale, which stays below 10^28.
  u128 wholeA = mantissa / PowerOfTen(scale), wholeB = other.mantissa / PowerOfTen(other.scale);
  int magnitude = wholeA < wholeB ? -1 : wholeA > wholeB ? 1 : 0;
  if (magnitude == 0) {
    // For 1.5 and 1.25 the whole parts tie, the common scale is 2, and the fractions compare as 50
    // against 25. Scaling whole mantissas instead could overflow 128 bits.
    int common = std::max(scale, other.scale);
    u128 fractionA = (mantissa % PowerOfTen(scale)) * PowerOfTen(common - scale);
    u128 fractionB = (other.mantissa % PowerOfTen(other.scale)) * PowerOfTen(common - other.scale);
    magnitude = fractionA < fractionB ? -1 : fractionA > fractionB ? 1 : 0;
  }
  // Between two negative values the larger magnitude is the smaller number.
  return sign < 0 ? -magnitude : magnitude;
}
