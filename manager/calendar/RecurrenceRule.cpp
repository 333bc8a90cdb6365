/*
 * Works out the days of a series in two ways that have to agree: NthDate jumps straight to the
 * occurrence with a given index, while DatesBetween lists the occurrences inside a window. They
 * meet in LimitEnd, which turns an occurrence count into a last day by asking NthDate, so
 * DatesBetween only has to compare dates. Monthly and yearly rules share one path, a base month
 * plus a fixed step, with one candidate day in each month reached.
 */
#include "manager/calendar/RecurrenceRule.h"

#include <algorithm>
#include <bit>

namespace {

constexpr int kDaysPerWeek = 7;

// Monday 0 … Sunday 6.
int WeekdayIndex(const QDate& date) { return date.dayOfWeek() - 1; }
bool IsWeekend(const QDate& date) { return date.dayOfWeek() >= Qt::Saturday; }
QDate MondayOf(const QDate& date) { return date.addDays(-WeekdayIndex(date)); }

// Months counted from year 0, so that month arithmetic is plain integers.
qint64 MonthIndex(const QDate& date) { return qint64(date.year()) * 12 + date.month() - 1; }
// March 2024 has index 2024 * 12 + 2 = 24290; dividing by 12 gives 2024 back, and the remainder 2
// plus 1 gives month 3.
int YearOf(qint64 monthIndex) { return int(monthIndex / 12); }
int MonthOf(qint64 monthIndex) { return int(monthIndex % 12) + 1; }

bool MatchesDayType(const QDate& date, int dayType) {
  switch (dayType) {
    case CRecurrenceRule::AnyDay:
      return true;
    case CRecurrenceRule::Weekday:
      return !IsWeekend(date);
    case CRecurrenceRule::WeekendDay:
      return IsWeekend(date);
    default:
      return CRecurrenceRule::DayTypeOf(date) == dayType;
  }
}

// The date `count` weekdays after `weekday` (itself a weekday).
QDate AddWeekdays(QDate weekday, qint64 count) {
  // Five weekdays span exactly seven days, so whole weeks go in one jump and at most four steps
  // remain. Seven weekdays after a Thursday is one week on to Thursday, then Friday, then Monday.
  weekday = weekday.addDays(count / 5 * kDaysPerWeek);
  for (qint64 left = count % 5; left > 0;) {
    weekday = weekday.addDays(1);
    if (!IsWeekend(weekday)) --left;
  }
  return weekday;
}

QDate FirstWeekdayFrom(QDate date) {
  while (IsWeekend(date)) date = date.addDays(1);
  return date;
}

}  // namespace

const std::vector<CRecurrenceRule::Kind>& CRecurrenceRule::GetRulesID() {
  static const std::vector<Kind> ids{Daily, Weekly, Monthly, Yearly};
  return ids;
}

QDate CRecurrenceRule::ClampedDay(int year, int month, int day) {
  const QDate first(year, month, 1);
  return QDate(year, month, std::clamp(day, 1, first.daysInMonth()));
}

QDate CRecurrenceRule::DayOfType(int year, int month, int ordinal, int dayType) {
  const QDate first(year, month, 1);
  if (ordinal == Last) {
    for (QDate day = first.addDays(first.daysInMonth() - 1); day >= first; day = day.addDays(-1))
      if (MatchesDayType(day, dayType)) return day;
    return {};
  }
  // Only matching days are counted, because && stops before seen++ on the others. In a month that
  // begins on a Saturday, ordinal 2 of the weekend days is the 8th, after the 1st and 2nd.
  int seen = 0;
  for (QDate day = first; day.month() == month; day = day.addDays(1))
    if (MatchesDayType(day, dayType) && seen++ == ordinal) return day;
  return {};
}

unsigned CRecurrenceRule::MonthSpan() const {
  if (Id == Yearly) return 12;
  // At least 1, because DatesBetween divides by this step and its loop advances by it.
  return std::max(1u, Type == 0 ? DaySpan : DayTypeSpan);
}

QDate CRecurrenceRule::MonthCandidate(int year, int month) const {
  if (Type == 0) return ClampedDay(year, month, Day);
  return DayOfType(year, month, DayTypeDay, DayTypeWeekDay);
}

QDate CRecurrenceRule::NthDate(qint64 index) const {
  if (!DateStart.isValid() || index < 0) return {};
  switch (Id) {
    case Daily:
      if (Type == 1) return AddWeekdays(FirstWeekdayFrom(DateStart), index);
      return DateStart.addDays(index * std::max(1u, Span));
    case Weekly: {
      const unsigned mask = Days & kAllDays;
      const int perWeek = std::popcount(mask);
      // An empty mask has no occurrence, and perWeek is a divisor below.
      if (perWeek == 0) return {};
      const QDate monday = MondayOf(DateStart);
      // Days of the mask, Monday first; the first week starts at DateStart.
      std::vector<int> days;
      for (int day = 0; day < kDaysPerWeek; ++day)
        if (mask & (1u << day)) days.push_back(day);
      const qint64 inFirstWeek =
          std::count_if(days.begin(), days.end(), [&](int day) { return day >= WeekdayIndex(DateStart); });
      // The first week may be cut short, so its index counts from the first mask day on or after
      // DateStart. With Monday, Wednesday and Friday and a start on Wednesday, inFirstWeek is 2:
      // index 0 gives days[1], Wednesday, and index 2 is the Monday Span weeks after the first
      // one.
      if (index < inFirstWeek) return monday.addDays(days[perWeek - inFirstWeek + index]);
      const qint64 later = index - inFirstWeek;
      const qint64 week = later / perWeek + 1;
      return monday.addDays(week * kDaysPerWeek * std::max(1u, Span) + days[later % perWeek]);
    }
    case Monthly:
    case Yearly: {
      const qint64 base = Id == Monthly ? MonthIndex(DateStart) : qint64(DateStart.year()) * 12 + PatternMonth() - 1;
      const qint64 step = MonthSpan();
      // The base month's candidate may lie before the start: day 10 with a start on March 20
      // begins one step later. One skip is enough, as the next step is already in a later month
      // than DateStart.
      const qint64 skip = MonthCandidate(YearOf(base), MonthOf(base)) < DateStart ? 1 : 0;
      const qint64 month = base + (index + skip) * step;
      return MonthCandidate(YearOf(month), MonthOf(month));
    }
  }
  return {};
}

QDate CRecurrenceRule::LimitEnd() const {
  if (LimitType == EndByDate) return LimitDate;
  if (LimitType == EndAfterCount) return NthDate(std::max(1, LimitCount) - 1);
  return {};
}

std::vector<QDate> CRecurrenceRule::DatesBetween(const QDate& from, const QDate& to) const {
  std::vector<QDate> dates;
  if (!DateStart.isValid() || !from.isValid() || !to.isValid()) return dates;
  const QDate low = std::max(from, DateStart);
  QDate high = to;
  if (LimitType != NoEndDate) {
    const QDate end = LimitEnd();
    // A limit that yields no valid day, such as a count on an empty weekly mask, gives no dates
    // rather than an endless series.
    if (!end.isValid()) return dates;
    high = std::min(high, end);
  }
  if (low > high) return dates;

  switch (Id) {
    case Daily:
      if (Type == 1) {
        for (QDate day = low; day <= high; day = day.addDays(1))
          if (!IsWeekend(day)) dates.push_back(day);
      } else {
        const qint64 span = std::max(1u, Span);
        const qint64 offset = DateStart.daysTo(low);
        // Rounds the offset up to a multiple of the span: 7 days into a series of every 3, (7 + 2)
        // / 3 * 3 = 9.
        for (QDate day = DateStart.addDays((offset + span - 1) / span * span); day <= high; day = day.addDays(span))
          dates.push_back(day);
      }
      break;
    case Weekly: {
      const QDate firstMonday = MondayOf(DateStart);
      const qint64 span = std::max(1u, Span);
      for (QDate day = low; day <= high; day = day.addDays(1)) {
        // Weeks are counted between Mondays, so the start's weekday does not shift which weeks are
        // on, just as in NthDate.
        const qint64 week = firstMonday.daysTo(MondayOf(day)) / kDaysPerWeek;
        if ((Days & (1u << WeekdayIndex(day))) && week % span == 0) dates.push_back(day);
      }
      break;
    }
    case Monthly:
    case Yearly: {
      const qint64 base = Id == Monthly ? MonthIndex(DateStart) : qint64(DateStart.year()) * 12 + PatternMonth() - 1;
      const qint64 step = MonthSpan();
      qint64 month = std::max(base, MonthIndex(low));
      // Rounds up to the rule's own months: 4 months past the base with a step of 3 becomes 6.
      month = base + (month - base + step - 1) / step * step;
      for (; month <= MonthIndex(high); month += step) {
        const QDate day = MonthCandidate(YearOf(month), MonthOf(month));
        // The months at either end may be only partly inside the window.
        if (day >= low && day <= high) dates.push_back(day);
      }
      break;
    }
  }
  return dates;
}

bool CRecurrenceRule::operator==(const CRecurrenceRule& other) const {
  if (Id != other.Id || DateStart != other.DateStart || TimeStart != other.TimeStart ||
      TimeFinish != other.TimeFinish || LimitType != other.LimitType)
    return false;
  // The count and the last day matter only under their own limit type, so leftover values do not
  // make rules differ.
  if (LimitType == EndAfterCount && LimitCount != other.LimitCount) return false;
  if (LimitType == EndByDate && LimitDate != other.LimitDate) return false;
  if (Type != other.Type) return false;
  switch (Id) {
    case Daily:
      return Type == 1 || Span == other.Span;
    case Weekly:
      return Span == other.Span && Days == other.Days;
    case Monthly:
      return Type == 0 ? Day == other.Day && DaySpan == other.DaySpan
                       : DayTypeDay == other.DayTypeDay && DayTypeWeekDay == other.DayTypeWeekDay &&
                             DayTypeSpan == other.DayTypeSpan;
    case Yearly:
      return Type == 0 ? Day == other.Day && DayMonth == other.DayMonth
                       : DayTypeDay == other.DayTypeDay && DayTypeWeekDay == other.DayTypeWeekDay &&
                             DayTypeMonth == other.DayTypeMonth;
  }
  return true;
}
