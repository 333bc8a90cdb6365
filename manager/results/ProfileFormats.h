#pragma once
// What the profile page shows, worked out without a window: employment
// periods and their durations, experience values, the received date and
// salary, the segments cut from the resume texts by offsets, and the fields
// that the candidate's manual-edit mask marks. Offsets count the code points
// of the text they point into.

#include <QString>
#include <string>
#include <vector>

#include "com/Types.h"

// The fields of the profile page.
enum class ProfileField {
  kReceived,
  kFirstName,
  kLastName,
  kEmail,
  kLocation,
  kPhone,
  kOverallExperience,
  kAverageJobTenure,
  kSalary,
  kInternationalExperience,
  kStatesWorked,
  kAcademicDegree,
  kEducationType,
  kJobTitle,
  kEducationSegment,
};

// The fields a user corrected by hand, as the mask's bits mark them, in the
// order they are coloured.
std::vector<ProfileField> ManualFields(LONG manualMask);
// Every field the mask may mark, in the same order.
const std::vector<ProfileField>& MarkableFields();

// "mm.dd.yyyy - mm.dd.yyyy".
std::string FormatEmploymentPeriod(DATE begin, DATE end);
// Years and months as "%i.%02i": whole years of 365 days, then whole months
// of 30 days of the rest; twelve months carry into a year, so 729 days are
// "2.00". A period that ends before it begins lasts "0.00".
std::string FormatEmploymentDuration(DATE begin, DATE end);

// "%.2f" of the value in years.months (2.5 years show "2.06"), whether the
// value was parsed or corrected by hand: the grid of the repair form takes
// years, as the parser gives them.
std::string FormatExperience(double years);
// "%B %d, %Y" ("March 05, 2024"); "" for a date out of range.
std::string FormatReceived(DATE date);
// A number as an edit box exchanges it: the shortest text that reads back
// as the same value ("85000", "1234.5", "0").
std::string FormatSalary(double salary);

// The text between the offsets, blanks trimmed on both sides; "" when the
// source is a single character or shorter, or the offsets do not lie inside
// it in order (0 <= begin < end <= length).
QString TextRange(const QString& source, LONG begin, LONG end);
// The segment of an employment period: cut from the attachment text when it
// is longer than one character, else from the resume text; "Gap found" for
// a gap (both offsets 0); "" for offsets outside the text or no text.
QString PeriodText(const QString& resume, const QString& attach, LONG begin, LONG end);

// The length of a text with blanks trimmed on both sides, in code points.
int VisibleLength(const QString& text);
