/*
 * Converts a time between three forms: the label in the list, minutes after midnight, and the
 * record's hour.minutes number. ChooseFirst and ChooseLast look the label up, compare it with the
 * other end in minutes and return an hour value, so the first hour stays strictly before the last.
 */
#include "manager/calendar/WorkingHours.h"

#include <QTime>
#include <algorithm>
#include <cmath>

#include "manager/calendar/RecurrenceChoices.h"

namespace {

// Whole division drops the odd half: index 19 gives 9 * 60 + 30 = 570.
int LabelMinutes(int index) { return index / 2 * 60 + (index % 2 ? 30 : 0); }

}  // namespace

QStringList CWorkingHours::Labels(const QLocale& locale) {
  // Hours and minutes only, as every time of the calendar: the C locale's
  // short format would add seconds.
  const QString format = CRecurrenceChoices::TimeFormat(locale);
  QStringList labels;
  for (int index = 0; index < kLabelCount; ++index)
    labels << locale.toString(QTime(0, 0).addSecs(LabelMinutes(index) * 60), format);
  return labels;
}

int CWorkingHours::MinutesOf(double hourValue) {
  // Hundredths first, rounded, so that 2.3 (2.2999…) gives 230, not 229.
  const long hundredths = std::lround(hourValue * 100.0);
  const int hours = int(hundredths / 100);
  // Decimals past 59 are cut, so 9.75 gives 9 * 60 + 59 = 599.
  const int minutes = std::clamp(int(hundredths % 100), 0, 59);
  return std::clamp(hours, 0, 24) * 60 + minutes;
}

// The first division is whole, the second is not: 570 gives 9 + 30 / 100.0 = 9.3.
double CWorkingHours::HourValueOf(int minutes) { return minutes / 60 + (minutes % 60) / 100.0; }

int CWorkingHours::LabelIndexOf(double hourValue) {
  const int minutes = MinutesOf(hourValue);
  // 24.0 is 1440 minutes and would give index 48, past the last label, so it shows as 47.
  return std::min(kLabelCount - 1, minutes / 60 * 2 + (minutes % 60 > 0 ? 1 : 0));
}

std::optional<int> CWorkingHours::MinutesOfLabel(const QString& text, const QLocale& locale) {
  // The text must match a label exactly, apart from blanks at its ends, and in the same locale.
  const int index = Labels(locale).indexOf(text.trimmed());
  if (index < 0) return std::nullopt;
  return LabelMinutes(index);
}

std::optional<double> CWorkingHours::ChooseFirst(const QString& text, double hourLast, const QLocale& locale) {
  const std::optional<int> minutes = MinutesOfLabel(text, locale);
  if (!minutes || *minutes >= MinutesOf(hourLast)) return std::nullopt;
  return HourValueOf(*minutes);
}

std::optional<double> CWorkingHours::ChooseLast(const QString& text, double hourFirst, const QLocale& locale) {
  const std::optional<int> minutes = MinutesOfLabel(text, locale);
  if (!minutes || *minutes <= MinutesOf(hourFirst)) return std::nullopt;
  return HourValueOf(*minutes);
}
