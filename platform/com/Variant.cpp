/*
 * Holds a tagged value and converts it between automation types. The tag vt_ decides which storage
 * member counts, and equality, conversion and text output all choose by it. ChangeType settles
 * identical types, null, empty, arrays, objects and text targets first. It then reduces the source
 * to an exact integer, a Decimal or a double, and builds the numeric target from whichever one is
 * set. The helpers at the top parse and format the text side.
 */
#include "com/Variant.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>

#include "com/OleDate.h"

namespace {

// The types whose value lives in integer_, which is why VT_BOOL and VT_ERROR are among them.
bool IsIntegerType(VARTYPE vt) {
  switch (vt) {
    case VT_I1:
    case VT_I2:
    case VT_I4:
    case VT_I8:
    case VT_INT:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_UI8:
    case VT_UINT:
    case VT_BOOL:
    case VT_ERROR:
      return true;
    default:
      return false;
  }
}

// The types whose value lives in real_; currency is kept as a double here, not as a scaled
// integer.
bool IsRealType(VARTYPE vt) { return vt == VT_R4 || vt == VT_R8 || vt == VT_DATE || vt == VT_CY; }

struct IntegerRange {
  std::int64_t min;
  std::int64_t max;
};

// VT_BOOL and VT_ERROR have no range here because ChangeType handles them separately.
std::optional<IntegerRange> RangeOf(VARTYPE vt) {
  switch (vt) {
    case VT_I1:
      return IntegerRange{INT8_MIN, INT8_MAX};
    case VT_I2:
      return IntegerRange{INT16_MIN, INT16_MAX};
    case VT_I4:
    case VT_INT:
      return IntegerRange{INT32_MIN, INT32_MAX};
    case VT_I8:
      return IntegerRange{INT64_MIN, INT64_MAX};
    case VT_UI1:
      return IntegerRange{0, UINT8_MAX};
    case VT_UI2:
      return IntegerRange{0, UINT16_MAX};
    case VT_UI4:
    case VT_UINT:
      return IntegerRange{0, UINT32_MAX};
    case VT_UI8:
      // Values are checked as signed 64-bit integers, so a conversion to VT_UI8 stops at
      // INT64_MAX.
      return IntegerRange{0, INT64_MAX};
    default:
      return std::nullopt;
  }
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// A number written as text: blanks around it, thousands separators in the
// integer part, a decimal point and an exponent are accepted.
std::optional<Decimal> ParseNumber(std::string_view text) {
  text = Trim(text);
  std::string plain;
  bool seenPoint = false;
  for (char c : text) {
    // Commas are dropped without checking the grouping, so "1,234.5" and "12,34.5" both become
    // 1234.5. Those after the point stay for Decimal::Parse to judge.
    if (c == ',' && !seenPoint) continue;
    if (c == '.') seenPoint = true;
    plain += c;
  }
  return Decimal::Parse(plain);
}

std::optional<double> ParseReal(std::string_view text) {
  auto number = ParseNumber(text);
  if (!number) {
    // Beyond DECIMAL's range: let strtod judge it.
    std::string plain(Trim(text));
    // strtod reads nothing from an empty string and stops at its end, which would pass the test
    // below as 0.
    if (plain.empty()) return std::nullopt;
    char* end = nullptr;
    double value = std::strtod(plain.c_str(), &end);
    // Refuses trailing characters, and also the infinity that strtod returns on overflow.
    if (*end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
  }
  return number->ToDouble();
}

// Rounds half to even, as the automation conversions do.
double RoundHalfEven(double value) { return std::nearbyint(value); }

// 29 becomes 2029 and 30 becomes 1930.
int TwoDigitYear(int year) { return year < 30 ? 2000 + year : 1900 + year; }

// Reads "H:MM[:SS] [AM|PM]" from the start of `text`.
bool ParseTime(std::string_view text, int& hour, int& minute, int& second) {
  int fields[3] = {0, 0, 0};
  int count = 0;
  std::size_t i = 0;
  while (count < 3) {
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    int value = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) value = value * 10 + (text[i++] - '0');
    fields[count++] = value;
    if (i < text.size() && text[i] == ':')
      ++i;
    else
      break;
  }
  // A lone number is not a time. This also makes "3/4/2020" fail here, since reading stops at the
  // slash after one field, and ParseDate goes on to read it as a date.
  if (count < 2) return false;
  std::string_view rest = Trim(text.substr(i));
  // Minutes, seconds and 24-hour values are not range-checked here: ParseDate does it for a time
  // alone, DateFromParts for a time after a date.
  hour = fields[0];
  minute = fields[1];
  second = fields[2];
  // With a suffix the hour must be 1 to 12: 1 PM becomes 13, 12 PM stays 12 and 12 AM becomes 0.
  if (EqualsNoCase(rest, "PM") || EqualsNoCase(rest, "P")) {
    if (hour < 1 || hour > 12) return false;
    if (hour != 12) hour += 12;
  } else if (EqualsNoCase(rest, "AM") || EqualsNoCase(rest, "A")) {
    if (hour < 1 || hour > 12) return false;
    if (hour == 12) hour = 0;
  } else if (!rest.empty()) {
    return false;
  }
  return true;
}

// Dates as "M/D/YYYY", "YYYY-MM-DD", each optionally followed by a time, or a time alone.
std::optional<DATE> ParseDate(std::string_view text) {
  text = Trim(text);
  int hour = 0, minute = 0, second = 0;
  if (ParseTime(text, hour, minute, second)) {
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    // A time alone is a fraction of day 0, so "18:00" gives 0.75.
    return (hour * 3600 + minute * 60 + second) / 86400.0;
  }
  int numbers[3] = {0, 0, 0};
  int digits[3] = {0, 0, 0};
  char separator = 0;
  std::size_t i = 0;
  for (int field = 0; field < 3; ++field) {
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
      numbers[field] = numbers[field] * 10 + (text[i++] - '0');
      // At most four digits a field, which also keeps the number far from overflowing.
      if (++digits[field] > 4) return std::nullopt;
    }
    if (field < 2) {
      if (i >= text.size() || (text[i] != '/' && text[i] != '-' && text[i] != '.')) return std::nullopt;
      // Both separators must be the same, so "1/2-2020" is refused.
      if (separator && text[i] != separator) return std::nullopt;
      separator = text[i++];
    }
  }
  int year, month, day;
  // Four digits in front mean year, month, day; otherwise the month comes first, so "1/2/25" is 2
  // January 2025.
  if (digits[0] == 4) {
    year = numbers[0], month = numbers[1], day = numbers[2];
  } else {
    month = numbers[0], day = numbers[1];
    // A year of three or four digits is taken as written.
    year = digits[2] <= 2 ? TwoDigitYear(numbers[2]) : numbers[2];
  }
  if (i < text.size()) {
    if (text[i] != ' ' && text[i] != 'T') return std::nullopt;
    if (!ParseTime(Trim(text.substr(i + 1)), hour, minute, second)) return std::nullopt;
  }
  return DateFromParts(year, month, day, hour, minute, second);
}

// %G counts significant digits, drops trailing zeros and changes to an exponent for large values:
// 1e15 at 15 digits is "1E+15".
std::string FormatReal(double value, int digits) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*G", digits, value);
  return text;
}

std::string FormatDate(DATE date) {
  auto parts = DateToParts(date);
  // A value outside the date range is written as a plain number instead.
  if (!parts) return FormatReal(date, 15);
  char text[64];
  std::string result;
  bool hasTime = parts->hour || parts->minute || parts->second;
  // Day 0 stands for no date: 0.75 prints only "6:00:00 PM". With no time either, the date is
  // printed, so 0.0 gives "12/30/1899" rather than an empty string.
  bool hasDate = std::trunc(date) != 0.0;
  if (hasDate || !hasTime) {
    std::snprintf(text, sizeof text, "%d/%d/%d", parts->month, parts->day, parts->year);
    result = text;
  }
  if (hasTime) {
    int hour12 = parts->hour % 12 == 0 ? 12 : parts->hour % 12;
    std::snprintf(text, sizeof text, "%s%d:%02d:%02d %s", result.empty() ? "" : " ", hour12, parts->minute,
                  parts->second, parts->hour < 12 ? "AM" : "PM");
    result += text;
  }
  return result;
}

// VT_UI8 keeps its bits in the signed integer_, so a stored -1 reads back as 18446744073709551615.
std::uint64_t AsUnsigned(std::int64_t bits) { return static_cast<std::uint64_t>(bits); }

}  // namespace

Variant::Variant(IDispatch* object) : vt_(VT_DISPATCH), object_(object) {}

Variant Variant::Null() {
  Variant value;
  value.vt_ = VT_NULL;
  return value;
}

Variant Variant::FromBool(bool value) { return Variant(value); }

Variant Variant::FromDate(DATE value) {
  Variant result;
  result.vt_ = VT_DATE;
  result.real_ = value;
  return result;
}

Variant Variant::FromError(SCODE code) { return FromInteger(VT_ERROR, code); }
Variant Variant::FromByte(std::uint8_t value) { return FromInteger(VT_UI1, value); }
Variant Variant::FromInt64(std::int64_t value) { return FromInteger(VT_I8, value); }

// Checks neither the type nor the range; ChangeType tests the range before it calls this.
Variant Variant::FromInteger(VARTYPE vt, std::int64_t value) {
  Variant result;
  result.vt_ = vt;
  result.integer_ = value;
  return result;
}

Variant Variant::FromUnknown(IUnknown* object) {
  Variant result;
  result.vt_ = VT_UNKNOWN;
  result.object_ = object;
  return result;
}

Variant Variant::FromBytes(std::span<const std::uint8_t> bytes) {
  return FromBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

Variant Variant::FromBytes(std::vector<std::uint8_t>&& bytes) {
  Variant result;
  result.vt_ = VT_BYTE_ARRAY;
  // The buffer is const and shared, so several holders can use it without copying the bytes.
  result.bytes_ = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
  return result;
}

// Other types get a static empty vector, so the reference is valid for them too. For an array it
// is valid only while something still holds the buffer.
const std::vector<std::uint8_t>& Variant::bytes() const {
  static const std::vector<std::uint8_t> kNone;
  return bytes_ ? *bytes_ : kNone;
}

// The pointer is borrowed, and the caller must add a reference to keep it. VT_UNKNOWN gives
// nullptr even if the object has IDispatch; ChangeType does that query.
IDispatch* Variant::pdispVal() const {
  // Stored from an IDispatch*, whose IUnknown base sits at the same address.
  return vt_ == VT_DISPATCH ? static_cast<IDispatch*>(object_.Get()) : nullptr;
}

// The types must match first: a VT_I2 of 1 differs from a VT_I4 of 1. Objects are equal only when
// their stored pointers are.
bool operator==(const Variant& a, const Variant& b) {
  if (a.vt_ != b.vt_) return false;
  if (IsIntegerType(a.vt_)) return a.integer_ == b.integer_;
  if (IsRealType(a.vt_)) return a.real_ == b.real_;
  switch (a.vt_) {
    case VT_BSTR:
      return a.text_ == b.text_;
    case VT_DECIMAL:
      return a.decimal_ == b.decimal_;
    case VT_BYTE_ARRAY:
      return a.bytes() == b.bytes();
    case VT_DISPATCH:
    case VT_UNKNOWN:
      return a.object_ == b.object_;
    default:
      // Types without a payload, such as VT_EMPTY and VT_NULL, are equal by tag alone.
      return true;
  }
}

// Writes *out only on the paths that return S_OK, so a failed conversion leaves it as it was. The
// early cases must keep their order, because each later one relies on the types already ruled out.
HRESULT Variant::ChangeType(VARTYPE target, Variant* out) const {
  if (!out) return E_POINTER;
  if (target == vt_) {
    *out = *this;
    return S_OK;
  }
  // Null turns only into VT_EMPTY or itself, never into 0 or an empty string, whereas VT_EMPTY
  // converts to both.
  if (vt_ == VT_NULL) {
    if (target == VT_EMPTY) {
      *out = Variant();
      return S_OK;
    }
    return DISP_E_TYPEMISMATCH;
  }
  if (target == VT_EMPTY) {
    *out = Variant();
    return S_OK;
  }
  if (target == VT_NULL) {
    *out = Null();
    return S_OK;
  }
  if (vt_ == VT_BYTE_ARRAY || (target & VT_ARRAY)) return DISP_E_TYPEMISMATCH;

  // Objects convert only to each other, by QueryInterface.
  if (vt_ == VT_DISPATCH || vt_ == VT_UNKNOWN) {
    if (target != VT_DISPATCH && target != VT_UNKNOWN) return DISP_E_TYPEMISMATCH;
    // With no object to query, a null pointer just changes its tag.
    if (!object_) {
      *out = target == VT_DISPATCH ? Variant(static_cast<IDispatch*>(nullptr)) : FromUnknown(nullptr);
      return S_OK;
    }
    if (target == VT_UNKNOWN) {
      // COM requires an object to answer IUnknown with the same pointer each time, so results from
      // one object compare equal.
      ComPtr<IUnknown> unknown = QueryTo<IUnknown>(object_.Get());
      *out = FromUnknown(unknown.Get());
      return S_OK;
    }
    ComPtr<IDispatch> dispatch = QueryTo<IDispatch>(object_.Get());
    if (!dispatch) return DISP_E_TYPEMISMATCH;
    *out = Variant(dispatch.Get());
    return S_OK;
  }
  if (target == VT_DISPATCH || target == VT_UNKNOWN) return DISP_E_TYPEMISMATCH;

  if (target == VT_BSTR) {
    *out = Variant(Bstr(VariantToText(*this)));
    return S_OK;
  }

  // Everything else is numeric: find the source's value as an exact decimal
  // where possible, else as a double.
  std::optional<double> real;
  // Exactly one of real, exact and decimal is set once the source has been read; the code below
  // relies on that when it dereferences real last.
  std::optional<std::int64_t> exact;
  std::optional<Decimal> decimal;
  if (vt_ == VT_EMPTY) {
    exact = 0;
  } else if (IsIntegerType(vt_)) {
    // A VT_UI8 above INT64_MAX is stored as a negative number. It goes on as a double, which can
    // lose its low digits.
    if (vt_ == VT_UI8 && integer_ < 0)
      real = static_cast<double>(AsUnsigned(integer_));
    else
      exact = integer_;
  } else if (IsRealType(vt_)) {
    real = real_;
  } else if (vt_ == VT_DECIMAL) {
    decimal = decimal_;
  } else if (vt_ == VT_BSTR) {
    std::string_view text = Trim(text_.str());
    // The words count only for a VT_BOOL target; other text must be a number, so "2" gives true.
    if (target == VT_BOOL && (EqualsNoCase(text, "true") || EqualsNoCase(text, "false"))) {
      *out = FromBool(EqualsNoCase(text, "true"));
      return S_OK;
    }
    if (target == VT_DATE) {
      // Date forms are tried before numbers: "1.2.2024" is 2 January 2024, while "45000" has too
      // many digits for a date field and becomes a day number.
      auto parsed = ParseDate(text);
      if (!parsed) {
        auto number = ParseReal(text);
        if (!number) return DISP_E_TYPEMISMATCH;
        parsed = number;
      }
      *out = FromDate(*parsed);
      return S_OK;
    }
    decimal = ParseNumber(text);
    if (!decimal) {
      // Text that a Decimal cannot hold may still fit a double, at the cost of exactness.
      real = ParseReal(text);
      if (!real) return DISP_E_TYPEMISMATCH;
    }
  } else {
    return DISP_E_TYPEMISMATCH;
  }

  if (target == VT_DECIMAL) {
    if (exact)
      *out = Variant(Decimal::FromInteger(*exact));
    else if (decimal)
      *out = Variant(*decimal);
    else if (auto converted = Decimal::FromDouble(*real))
      *out = Variant(*converted);
    else
      return DISP_E_OVERFLOW;
    return S_OK;
  }
  if (target == VT_R8 || target == VT_R4 || target == VT_DATE || target == VT_CY) {
    double value = exact ? static_cast<double>(*exact) : decimal ? decimal->ToDouble() : *real;
    if (target == VT_R4 && std::fabs(value) > std::numeric_limits<float>::max()) return DISP_E_OVERFLOW;
    // The upper bound is exclusive, so the whole of 9999-12-31 is accepted.
    if (target == VT_DATE && (value < -657434.0 || value >= 2958466.0)) return DISP_E_OVERFLOW;
    Variant result;
    result.vt_ = target;
    // Passing through float rounds the value to what VT_R4 can hold, although real_ stores it as a
    // double.
    result.real_ = target == VT_R4 ? static_cast<double>(static_cast<float>(value)) : value;
    *out = result;
    return S_OK;
  }
  if (target == VT_BOOL) {
    // Nothing is rounded first, so 0.5 is true. A zero mantissa means zero at any scale.
    bool nonzero = exact ? *exact != 0 : decimal ? decimal->mantissa != 0 : *real != 0.0;
    *out = FromBool(nonzero);
    return S_OK;
  }
  auto range = RangeOf(target);
  if (!range && target != VT_ERROR) return DISP_E_BADVARTYPE;
  if (target == VT_ERROR) {
    // Takes only sources read as exact integers, so text and reals are refused. Signed and
    // unsigned spellings both work: 2147500037 and -2147467259 give the same code.
    if (!exact || *exact < INT32_MIN || *exact > UINT32_MAX) return DISP_E_TYPEMISMATCH;
    *out = FromError(static_cast<SCODE>(*exact));
    return S_OK;
  }
  std::int64_t value;
  if (exact) {
    value = *exact;
  } else if (decimal) {
    auto rounded = decimal->ToInteger();
    if (!rounded) return DISP_E_OVERFLOW;
    value = *rounded;
  } else {
    double rounded = RoundHalfEven(*real);
    // Tested before the cast, since casting an out-of-range double is undefined. The bound is 2 to
    // the 63rd, and the negated form also refuses NaN, which fails both comparisons.
    if (!(rounded >= -9.2233720368547758e18 && rounded < 9.2233720368547758e18)) return DISP_E_OVERFLOW;
    value = static_cast<std::int64_t>(rounded);
  }
  // Checked after rounding: a VT_R8 of 255.5 rounds to 256 and overflows VT_UI1.
  if (value < range->min || value > range->max) return DISP_E_OVERFLOW;
  *out = FromInteger(target, value);
  return S_OK;
}

std::string VariantToText(const Variant& value) {
  switch (value.vt()) {
    case VT_BSTR:
      return value.bstrVal().str();
    case VT_BOOL:
      // True is written as -1, the value of VARIANT_TRUE, and the text converts back to true as a
      // nonzero number.
      return value.boolVal() ? "-1" : "0";
    case VT_R8:
    case VT_CY:
      // Fifteen digits hide binary rounding noise, so 0.1 + 0.2 prints as 0.3; a float has room
      // for only seven.
      return FormatReal(value.dblVal(), 15);
    case VT_R4:
      return FormatReal(value.dblVal(), 7);
    case VT_DATE:
      return FormatDate(value.date());
    case VT_DECIMAL:
      return value.decVal().ToString();
    case VT_UI8:
      return std::to_string(AsUnsigned(value.integer()));
    default:
      if (IsIntegerType(value.vt())) return std::to_string(value.integer());
      // VT_EMPTY, VT_NULL, objects and byte arrays have no text form here.
      return "";
  }
}
