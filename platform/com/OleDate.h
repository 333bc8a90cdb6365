#pragma once
// OLE Automation dates: days since 1899-12-30 in local time, the fraction
// being the time of day. Before the epoch the integer part counts back and the
// fraction still counts forward from midnight (-1.25 is 1899-12-29 06:00).

#include <ctime>
#include <optional>

#include "com/Export.h"
#include "com/Types.h"

struct DateParts {
  int year = 1899, month = 12, day = 30;
  int hour = 0, minute = 0, second = 0;
  int dayOfWeek = 0;  // 0 = Sunday
  int dayOfYear = 0;  // 0-based, as struct tm counts it

  friend bool operator==(const DateParts&, const DateParts&) = default;
};

// Years 100 to 9999, as automation dates allow; nullopt outside or for an
// impossible date. Seconds are rounded to the nearest.
KVCOM_API std::optional<DATE> DateFromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
KVCOM_API std::optional<DateParts> DateToParts(DATE date);

// Local time conversions.
KVCOM_API DATE DateFromTimeT(std::time_t time);
KVCOM_API std::optional<std::time_t> DateToTimeT(DATE date);
KVCOM_API DATE DateNow();
