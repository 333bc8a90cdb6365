#pragma once
// Texts and formats every form of the client shows alike: dates, amounts,
// experience in years and months, joined names, required-field labels and the
// names of the location codes. Month and day names are English whatever the
// locale, and numbers always use a decimal point.

#include <string>
#include <string_view>

#include "com/Types.h"

// The text without leading and trailing white space (blank, tab, CR, LF, VT, FF).
std::string TrimString(std::string_view text);

// strftime-like with English names: %A day, %B month, %d %m %Y %y %H %M %S, %%.
// "" for a date outside the automation range.
std::string FormatEnglishDate(DATE date, std::string_view format);

// "mm.dd.yyyy": 31 December 1999 gives "12.31.1999".
std::string FormatShortDate(DATE date);
// "Friday, April 01, 2011 - 14:05:09".
std::string FormatLongDateTime(DATE date);
// Now, as "April 01, 2011 14:05:09".
std::string GetNowText();

// "%.2f".
std::string FormatAmount(double value);
// A number with six decimals, as "%f" writes it ("12.500000").
std::string FormatSixDecimals(double value);

// Years as years.months: whole years plus the fraction's nearest whole month
// in hundredths (2.5 gives 2.06, a third of a year 1.04, 0.999 gives 1.00).
double YearsToYearsMonths(double years);
// Years.months back to years: the hundredths are months (2.06 gives 2.5).
double YearsMonthsToYears(double yearsMonths);

// "a, b"; an empty part is left out together with the ", ".
std::string JoinWithComma(std::string_view first, std::string_view second);

// The label of a required field: "Name *:".
std::string FormatRequiredLabel(std::string_view text);

// Education location codes 0..3 ("Unknown", "US Education", ...); "" otherwise.
std::string GetEducationLocationName(int code);
// Employment location codes 0..6 ("Unknown", "US Experience", ...); "" otherwise.
std::string GetEmploymentLocationName(int code);
