/*
 * Turns a day and a minute count into a point in time by plain arithmetic on the day's UTC offset.
 * Both conversions first bring the minutes within one day, then ask the per-day cache for the
 * offset. Days without a single offset take the slower way through a local QDateTime.
 */
#include "manager/calendar/LocalDayClock.h"

namespace {

constexpr int kMinutesPerDay = 24 * 60;
constexpr qint64 kMSecsPerMinute = 60 * 1000;
const QDate kEpochDay(1970, 1, 1);

// `minutes` after midnight of `day`, as a day and the minutes within it.
std::pair<QDate, int> Normalised(const QDate& day, int minutes) {
  // Rounds down for negative minutes too: -30 gives -((30 + 1439) / 1440) = -1 day, leaving minute
  // 1410 of the day before.
  const int days = minutes >= 0 ? minutes / kMinutesPerDay : -((-minutes + kMinutesPerDay - 1) / kMinutesPerDay);
  return {day.addDays(days), minutes - days * kMinutesPerDay};
}

QDateTime LocalAt(const QDate& day, int minutes) { return QDateTime(day, QTime(0, 0).addSecs(minutes * 60)); }

}  // namespace

std::optional<int> CLocalDayClock::OffsetOf(const QDate& day) {
  const auto found = offsets_.find(day.toJulianDay());
  if (found != offsets_.end()) return found->second;
  const int atStart = QDateTime(day, QTime(0, 0)).offsetFromUtc();
  const int atEnd = QDateTime(day, QTime(23, 59, 59)).offsetFromUtc();
  const std::optional<int> offset = atStart == atEnd ? std::optional<int>(atStart) : std::nullopt;
  // The empty result is kept as well, so a day on which the offset changes is not examined again.
  offsets_.emplace(day.toJulianDay(), offset);
  return offset;
}

qint64 CLocalDayClock::MSecsAt(const QDate& day, int minutes) {
  const auto [date, within] = Normalised(day, minutes);
  const std::optional<int> offset = OffsetOf(date);
  if (!offset) return LocalAt(date, within).toMSecsSinceEpoch();
  // Wall-clock time since 1970 less the offset: midnight of 2 January 1970 at +3600 seconds gives
  // 86400000 - 3600000 = 82800000.
  return (kEpochDay.daysTo(date) * kMinutesPerDay + within) * kMSecsPerMinute - qint64(*offset) * 1000;
}

QDateTime CLocalDayClock::At(const QDate& day, int minutes) {
  const auto [date, within] = Normalised(day, minutes);
  const std::optional<int> offset = OffsetOf(date);
  if (!offset) return LocalAt(date, within);
  // This result carries a fixed offset, not the local zone, so adding days to it does not follow a
  // clock change.
  return QDateTime::fromMSecsSinceEpoch(MSecsAt(date, within), Qt::OffsetFromUTC, *offset);
}
