/*
 * Splits date-times into a day and a minute of that day, does slot arithmetic on these plain
 * numbers and builds date-times from the results.
 */
#include "ui/PlannerTime.h"

namespace PlannerTime {

int MinuteOfDay(const QDateTime& time) { return time.time().hour() * 60 + time.time().minute(); }

QDateTime At(const QDate& date, int minute) {
  if (minute >= kMinutesPerDay) return QDateTime(date.addDays(minute / kMinutesPerDay), QTime(0, 0));
  minute = qMax(0, minute);
  return QDateTime(date, QTime(minute / 60, minute % 60));
}

qint64 ClockMinutes(const QDateTime& from, const QDateTime& to) {
  return from.date().daysTo(to.date()) * kMinutesPerDay + MinuteOfDay(to) - MinuteOfDay(from);
}

QDateTime AddClockMinutes(const QDateTime& time, qint64 minutes) {
  const qint64 total = MinuteOfDay(time) + minutes;
  // Division rounds towards zero, so negative totals are rounded away from it: 30 minutes before
  // 00:10 gives total -20, days -1 and minute 1420, which is 23:40 the day before.
  const qint64 days = total >= 0 ? total / kMinutesPerDay : -((-total + kMinutesPerDay - 1) / kMinutesPerDay);
  const int minute = int(total - days * kMinutesPerDay);
  return QDateTime(time.date().addDays(days), QTime(minute / 60, minute % 60));
}

QDateTime FloorToScale(const QDateTime& time, int scale) {
  const int minute = MinuteOfDay(time) / scale * scale;
  return QDateTime(time.date(), QTime(minute / 60, minute % 60));
}

bool IsWorkingDay(const QDate& date) { return date.dayOfWeek() <= Qt::Friday; }

}  // namespace PlannerTime
