/*
 * Turns a candidate's stored values into the texts the profile page shows, and its manual-edit
 * mask into a list of fields. The text cutters share one path: the source becomes UTF-32 so that
 * offsets count code points, RangeFits checks the offsets, and TrimmedSlice cuts and trims. No
 * state is kept apart from the field list that MarkableFields builds once.
 */
#include "manager/results/ProfileFormats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "manager/controls/ClientFormats.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"

namespace {

constexpr int kDaysInYear = 365;
constexpr int kDaysInMonth = 30;
constexpr int kMonthsInYear = 12;

// ManualFields walks the table from top to bottom, so the row order, not the bit value, sets the
// order of the result: 128 stands before 64.
struct ManualBit {
  LONG bit;
  ProfileField field;
};

// The order of the mask's bits as the page colours them.
constexpr ManualBit kManualBits[] = {
    {1, ProfileField::kFirstName},
    {2, ProfileField::kLastName},
    {4, ProfileField::kEmail},
    {8, ProfileField::kPhone},
    {16, ProfileField::kLocation},
    {32, ProfileField::kAcademicDegree},
    {128, ProfileField::kSalary},
    {64, ProfileField::kEducationType},
    {256, ProfileField::kInternationalExperience},
    {512, ProfileField::kEducationSegment},
    {1024, ProfileField::kOverallExperience},
    {2048, ProfileField::kAverageJobTenure},
    {4096, ProfileField::kJobTitle},
};

// The text is cut at 63 characters, the room the buffer leaves beside the terminator.
std::string Printf(const char* format, auto... values) {
  char text[64];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

// An empty range fails too, which is how the gap marker 0, 0 gets past the slicing in PeriodText.
bool RangeFits(LONG length, LONG begin, LONG end) {
  return begin >= 0 && begin < length && begin < end && end <= length;
}

// Call only after RangeFits: substr throws when begin lies past the end, and a negative difference
// would turn into a huge count.
QString TrimmedSlice(const std::u32string& source, LONG begin, LONG end) {
  const std::u32string slice = source.substr(begin, end - begin);
  return QString::fromStdString(TrimString(QString::fromStdU32String(slice).toStdString()));
}

LONG CodePointLength(const QString& text) { return static_cast<LONG>(text.toStdU32String().size()); }

}  // namespace

std::vector<ProfileField> ManualFields(LONG manualMask) {
  std::vector<ProfileField> fields;
  for (const ManualBit& entry : kManualBits)
    if (manualMask & entry.bit) fields.push_back(entry.field);
  return fields;
}

const std::vector<ProfileField>& MarkableFields() {
  // All bits set select every row of the table, so a new row shows up here by itself.
  static const std::vector<ProfileField> fields = ManualFields(~LONG{0});
  return fields;
}

std::string FormatEmploymentPeriod(DATE begin, DATE end) {
  return FormatShortDate(begin) + " - " + FormatShortDate(end);
}

std::string FormatEmploymentDuration(DATE begin, DATE end) {
  // Whole days only, with a negative span raised to 0. For example, 400 days give 1 year, the
  // remaining 35 days give 1 month, and the text is "1.01".
  const long days = std::max(0L, static_cast<long>(std::trunc(end - begin)));
  long years = days / kDaysInYear;
  long months = (days - years * kDaysInYear) / kDaysInMonth;
  // 360 to 364 days past a whole year are twelve months: a year more.
  if (months >= kMonthsInYear) {
    years += months / kMonthsInYear;
    months %= kMonthsInYear;
  }
  return Printf("%li.%02li", years, months);
}

std::string FormatExperience(double years) { return FormatAmount(YearsToYearsMonths(years)); }

std::string FormatReceived(DATE date) { return FormatEnglishDate(date, "%B %d, %Y"); }

// Fifteen significant digits keep 1234567 as it is; the default six would show 1.23457e+06.
std::string FormatSalary(double salary) { return QString::number(salary, 'g', 15).toStdString(); }

QString TextRange(const QString& source, LONG begin, LONG end) {
  const std::u32string text = source.toStdU32String();
  const LONG length = static_cast<LONG>(text.size());
  if (length <= 1 || !RangeFits(length, begin, end)) return {};
  return TrimmedSlice(text, begin, end);
}

QString PeriodText(const QString& resume, const QString& attach, LONG begin, LONG end) {
  const QString* source = nullptr;
  // The choice depends on length alone: offsets that do not fit the attachment are not tried on
  // the resume.
  if (CodePointLength(attach) > 1)
    source = &attach;
  else if (CodePointLength(resume) > 1)
    source = &resume;
  if (!source) return {};
  const std::u32string text = source->toStdU32String();
  if (RangeFits(static_cast<LONG>(text.size()), begin, end)) return TrimmedSlice(text, begin, end);
  // Only 0, 0 means a gap, and only when one of the texts is present; without a text the method
  // has already returned "".
  if (begin != 0 || end != 0) return {};
  return QString::fromStdString(LoadResString(str::kGapFound));
}

int VisibleLength(const QString& text) {
  return static_cast<int>(CodePointLength(QString::fromStdString(TrimString(text.toStdString()))));
}
