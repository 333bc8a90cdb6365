/*
 * Converts between civil date parts, automation DATE values and time_t. Day counts are worked out
 * from 1970 and shifted by kEpochOffsetDays to the 1899 base. The time_t functions go through
 * DateFromParts and DateToParts, with the C library supplying local time.
 */
#include "com/OleDate.h"

#include <cmath>

namespace {

constexpr long long kEpochOffsetDays = 25569;  // 1899-12-30 .. 1970-01-01
constexpr double kMinDate = -657434.0;         // 0100-01-01
constexpr double kMaxDate = 2958465.99999;     // 9999-12-31 23:59:59

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
long long DaysFromCivil(long long year, unsigned month, unsigned day) {
  // Years run from March here, so January and February belong to the year before and a leap day
  // comes last.
  year -= month <= 2;
  // Division truncates toward zero, so negative years are shifted first to round down.
  const long long era = (year >= 0 ? year : year - 399) / 400;
  const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
  // Counts the days before the month with March as 0: May is 2, and (153 * 2 + 2) / 5 = 61, which
  // is March plus April.
  const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + static_cast<long long>(dayOfEra) - 719468;
}

void CivilFromDays(long long days, int& year, int& month, int& day) {
  days += 719468;
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const unsigned dayOfEra = static_cast<unsigned>(days - era * 146097);
  // Takes out the leap days before dividing by 365. On the last day of an era, 146096 - 100 + 4 -
  // 1 = 145999 gives year 399; without the last term it would give 400.
  const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const unsigned mp = (5 * dayOfYear + 2) / 153;
  day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(static_cast<long long>(yearOfEra) + era * 400 + (month <= 2));
}

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

}  // namespace

std::optional<DATE> DateFromParts(int year, int month, int day, int hour, int minute, int second) {
  // The month is tested before DaysInMonth runs, because that uses it as an array index.
  if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
      hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
    return std::nullopt;
  long long days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kEpochOffsetDays;
  double fraction = (hour * 3600 + minute * 60 + second) / 86400.0;
  // Before the epoch the time is subtracted: noon on 1899-12-29 is -1.5, not -0.5.
  return days >= 0 ? static_cast<double>(days) + fraction : static_cast<double>(days) - fraction;
}

std::optional<DateParts> DateToParts(DATE date) {
  if (!std::isfinite(date) || date < kMinDate || date > kMaxDate + 1e-6) return std::nullopt;
  double wholeDays = std::trunc(date);
  long long seconds = std::llround(std::fabs(date - wholeDays) * 86400.0);
  auto days = static_cast<long long>(wholeDays);
  if (seconds >= 86400) {  // rounding reached the next midnight
    seconds -= 86400;
    days += date >= 0 ? 1 : -1;
  }
  DateParts parts;
  CivilFromDays(days - kEpochOffsetDays, parts.year, parts.month, parts.day);
  parts.hour = static_cast<int>(seconds / 3600);
  parts.minute = static_cast<int>(seconds / 60 % 60);
  parts.second = static_cast<int>(seconds % 60);
  long long unixDays = days - kEpochOffsetDays;  // 1970-01-01 was a Thursday
  // The remainder can be as low as -6, and adding 11 keeps it positive; day 0 gives 11 % 7 = 4,
  // Thursday.
  parts.dayOfWeek = static_cast<int>(((unixDays % 7) + 11) % 7);
  parts.dayOfYear = static_cast<int>(unixDays - DaysFromCivil(parts.year, 1, 1));
  return parts;
}

DATE DateFromTimeT(std::time_t time) {
  std::tm local{};
  localtime_r(&time, &local);
  // A local time that DateFromParts rejects, such as a year after 9999, becomes 0.0.
  return DateFromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec)
      .value_or(0.0);
}

std::optional<std::time_t> DateToTimeT(DATE date) {
  auto parts = DateToParts(date);
  if (!parts) return std::nullopt;
  std::tm local{};
  local.tm_year = parts->year - 1900;
  local.tm_mon = parts->month - 1;
  local.tm_mday = parts->day;
  local.tm_hour = parts->hour;
  local.tm_min = parts->minute;
  local.tm_sec = parts->second;
  // Lets mktime work out whether daylight saving time applies.
  local.tm_isdst = -1;
  return std::mktime(&local);
}

DATE DateNow() { return DateFromTimeT(std::time(nullptr)); }
