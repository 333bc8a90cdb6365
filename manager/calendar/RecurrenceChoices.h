#pragma once
// The entries of the monthly and yearly "The …" lists and of the month
// lists, each list index being the recurrence rule's value for that entry:
// ordinals "first" (0) to "last" (4); day types "day", "weekday",
// "weekend day", then Monday (3) to Sunday (9) by the user's locale.

#include <QLocale>
#include <QStringList>

class CRecurrenceChoices {
 public:
  static QStringList Ordinals();
  static QStringList DayTypes(const QLocale& locale = QLocale());
  // Monday first.
  static QStringList WeekdayNames(const QLocale& locale = QLocale());
  // The locale's short time of day, without seconds ("HH:mm", "h:mm AP").
  static QString TimeFormat(const QLocale& locale = QLocale());
  // January first.
  static QStringList MonthNames(const QLocale& locale = QLocale());
};
