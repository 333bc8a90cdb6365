#pragma once
// Times of day as a planner counts them: minutes on the clock face, so that a
// change of summer time neither shifts slots nor makes a day 23 hours long.

#include <QDateTime>

namespace PlannerTime {

constexpr int kMinutesPerDay = 24 * 60;

int MinuteOfDay(const QDateTime& time);
// The day at `minute` past its midnight; 1440 is the next day's 00:00.
QDateTime At(const QDate& date, int minute);
// Minutes from `from` to `to` on the clock face.
qint64 ClockMinutes(const QDateTime& from, const QDateTime& to);
QDateTime AddClockMinutes(const QDateTime& time, qint64 minutes);
// The start of the slot of `scale` minutes that holds `time`.
QDateTime FloorToScale(const QDateTime& time, int scale);
bool IsWorkingDay(const QDate& date);

}  // namespace PlannerTime
