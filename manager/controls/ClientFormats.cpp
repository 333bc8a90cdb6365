/*
 * Turns dates, numbers, codes and names into the texts the forms show, without asking the locale
 * for anything. Dates pass through FormatEnglishDate, which splits them into parts and fills a
 * pattern; the short, long and current-time forms only supply their pattern. Numbers go through
 * FixedText and location codes through NameOf. The two experience functions undo each other to the
 * nearest month. No state is kept between calls.
 */
#include "manager/controls/ClientFormats.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "com/OleDate.h"

namespace {

// Indexed by dayOfWeek, so 0 has to be Sunday.
constexpr const char* kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};

// The position is the code: a name inserted in the middle would shift the names of the codes after
// it.
constexpr const char* kEducationLocations[] = {"Unknown", "US Education", "Foreign Education", "US/Foreign"};
constexpr const char* kEmploymentLocations[] = {"Unknown",    "US Experience",      "Foreign", "US/Foreign",
                                                "US citizen", "Permanent resident", "H-1"};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string TwoDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

// Fixed-point text of a value, free of the locale's decimal separator.
std::string FixedText(double value, int decimals) {
  // The longest finite double has 309 digits before the point; with a sign, the point and six
  // decimals that makes 317 characters, so 400 hold it.
  char text[400];
  auto result = std::to_chars(std::begin(text), std::end(text), value, std::chars_format::fixed, decimals);
  return std::string(text, result.ptr);
}

template <std::size_t N>
std::string NameOf(const char* const (&names)[N], int code) {
  return code >= 0 && static_cast<std::size_t>(code) < N ? names[code] : "";
}

}  // namespace

std::string TrimString(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return std::string(text);
}

std::string FormatEnglishDate(DATE date, std::string_view format) {
  auto parts = DateToParts(date);
  if (!parts) return "";
  std::string text;
  for (std::size_t i = 0; i < format.size(); ++i) {
    // A lone % at the end has no letter to go with it, so it is copied as text.
    if (format[i] != '%' || i + 1 == format.size()) {
      text += format[i];
      continue;
    }
    switch (format[++i]) {
      case 'A':
        text += kDayNames[parts->dayOfWeek];
        break;
      case 'B':
        text += kMonthNames[parts->month - 1];
        break;
      case 'd':
        text += TwoDigits(parts->day);
        break;
      case 'm':
        text += TwoDigits(parts->month);
        break;
      case 'Y':
        text += std::to_string(parts->year);
        break;
      case 'y':
        text += TwoDigits(parts->year % 100);
        break;
      case 'H':
        text += TwoDigits(parts->hour);
        break;
      case 'M':
        text += TwoDigits(parts->minute);
        break;
      case 'S':
        text += TwoDigits(parts->second);
        break;
      case '%':
        text += '%';
        break;
      default:
        // i already stands on the letter, so i - 1 takes the % as well: "%q" comes out unchanged.
        text += format.substr(i - 1, 2);
    }
  }
  return text;
}

std::string FormatShortDate(DATE date) { return FormatEnglishDate(date, "%m.%d.%Y"); }

std::string FormatLongDateTime(DATE date) { return FormatEnglishDate(date, "%A, %B %d, %Y - %H:%M:%S"); }

std::string GetNowText() { return FormatEnglishDate(DateNow(), "%B %d, %Y %H:%M:%S"); }

std::string FormatAmount(double value) { return FixedText(value, 2); }

std::string FormatSixDecimals(double value) { return FixedText(value, 6); }

double YearsToYearsMonths(double years) {
  // The nearest whole month, not the truncated one: 1 1/3 years are
  // 15.9999... months in binary and still count as 1 year 4 months.
  if (!std::isfinite(years)) return 0.0;
  long long months = std::llround(years * 12.0);
  // Whole division splits the months: 30 gives 2 * 100 + 6 = 206, so 2.06. Quotient and remainder
  // share the sign, so -1.5 years gives -1.06.
  return static_cast<double>(months / 12 * 100 + months % 12) / 100.0;
}

double YearsMonthsToYears(double yearsMonths) {
  if (!std::isfinite(yearsMonths)) return 0.0;
  // Rounded because 2.06 has no exact binary form and cutting could lose a month. Months from 12
  // up carry over: 1.15 gives 115, then 1 + 15 / 12 = 2.25.
  const long long hundredths = std::llround(yearsMonths * 100.0);
  return static_cast<double>(hundredths / 100) + static_cast<double>(hundredths % 100) / 12.0;
}

std::string JoinWithComma(std::string_view first, std::string_view second) {
  if (first.empty()) return std::string(second);
  if (second.empty()) return std::string(first);
  std::string text(first);
  text += ", ";
  text += second;
  return text;
}

std::string FormatRequiredLabel(std::string_view text) { return std::string(text) + " *:"; }

std::string GetEducationLocationName(int code) { return NameOf(kEducationLocations, code); }

std::string GetEmploymentLocationName(int code) { return NameOf(kEmploymentLocations, code); }
