/*
 * Builds the texts of the recurrence lists from fixed English words and the locale's day and month
 * names.
 */
#include "manager/calendar/RecurrenceChoices.h"

#include <QRegularExpression>

QStringList CRecurrenceChoices::Ordinals() { return {"first", "second", "third", "fourth", "last"}; }

QStringList CRecurrenceChoices::DayTypes(const QLocale& locale) {
  // The three fixed entries put weekday n (Monday 1) at index n + 2, so Friday is 7.
  return QStringList{"day", "weekday", "weekend day"} + WeekdayNames(locale);
}

QStringList CRecurrenceChoices::WeekdayNames(const QLocale& locale) {
  QStringList names;
  for (int day = Qt::Monday; day <= Qt::Sunday; ++day) names << locale.dayName(day);
  return names;
}

QStringList CRecurrenceChoices::MonthNames(const QLocale& locale) {
  QStringList names;
  for (int month = 1; month <= 12; ++month) names << locale.monthName(month);
  return names;
}

QString CRecurrenceChoices::TimeFormat(const QLocale& locale) {
  QString format = locale.timeFormat(QLocale::ShortFormat);
  // Drops the seconds with their separator: "h:mm:ss AP" becomes "h:mm AP".
  format.remove(QRegularExpression("[.:]ss?"));
  return format;
}
