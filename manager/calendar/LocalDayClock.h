#pragma once
// Points in local time for a day and the minutes after its midnight, with at
// most two time-zone lookups per day. A local QDateTime costs a zone lookup
// each time one is made, which made listing a month of a few thousand
// occurrences slow; within a day the zone's offset rarely changes, so one
// lookup at each end of the day serves every time on it.

#include <QDate>
#include <QDateTime>
#include <optional>
#include <unordered_map>

class CLocalDayClock {
 public:
  // Milliseconds since the epoch at `minutes` after the local midnight that
  // starts `day` (the minutes may pass midnight).
  qint64 MSecsAt(const QDate& day, int minutes);
  // The same point as a date-time showing the local wall-clock time.
  QDateTime At(const QDate& day, int minutes);

 private:
  // The day's offset from UTC in seconds; none when it changes during the day.
  std::optional<int> OffsetOf(const QDate& day);

  std::unordered_map<qint64, std::optional<int>> offsets_;
};
