#pragma once
// A recurrence rule of a calendar series: on which days the series falls, at
// what time of day, and until when. One value type for the four kinds; each
// kind reads only its own fields. The rule answers "which days between two
// dates" by arithmetic from its first day, so a long series is never walked
// from its start to find one month.

#include <QDate>
#include <vector>

class CRecurrenceRule {
 public:
  // Rule ids, in the order the recurrence dialog lists its patterns.
  enum Kind { Daily = 1, Weekly = 2, Monthly = 3, Yearly = 4 };
  enum Limit { NoEndDate = 0, EndAfterCount = 1, EndByDate = 2 };
  // Monthly and yearly "The …" patterns: which one of the days of a type.
  enum Ordinal { First = 0, Second = 1, Third = 2, Fourth = 3, Last = 4 };
  // The kind of day those patterns count: any day, a weekday (Monday to
  // Friday), a weekend day, or one weekday by name, Monday (3) to Sunday (9).
  enum DayType { AnyDay = 0, Weekday = 1, WeekendDay = 2, Monday = 3, Sunday = 9 };
  // Weekly `Days` mask: bit 0 Monday … bit 6 Sunday.
  static constexpr unsigned kAllDays = 0x7F;
  // The most the recurrence dialogs take: days, weeks or months between two
  // occurrences, and occurrences in all.
  static constexpr int kMaxSpan = 1000;
  static constexpr int kMaxCount = 999;
  static constexpr int kMinutesPerDay = 24 * 60;
  // The longest occurrence in minutes: 99 days, 23 hours and 59 minutes,
  // the most the duration field holds.
  static constexpr int kLongestOccurrence = 100 * kMinutesPerDay - 1;

  explicit CRecurrenceRule(Kind kind = Daily) : Id(kind) {}
  // The rule ids, daily to yearly.
  static const std::vector<Kind>& GetRulesID();
  // The day type of a date's weekday: Monday 3 … Sunday 9.
  static int DayTypeOf(const QDate& date) { return date.dayOfWeek() + 2; }

  Kind GetID() const { return Id; }

  Kind Id;
  QDate DateStart;     // the first day the series may fall on
  int TimeStart = 0;   // minutes after midnight of each occurrence's day
  int TimeFinish = 0;  // likewise; may pass midnight for long occurrences
  int LimitType = NoEndDate;
  int LimitCount = 10;  // occurrences in all, for EndAfterCount
  QDate LimitDate;      // last day an occurrence may fall on, for EndByDate
  // Daily: every `Span` days (Type 0) or every weekday (Type 1).
  // Weekly: every `Span` weeks on the `Days` of the mask.
  // Monthly: Type 0 on `Day` every `DaySpan` months; Type 1 on the
  // `DayTypeDay` ordinal of `DayTypeWeekDay` every `DayTypeSpan` months.
  // Yearly: Type 0 on `Day` of `DayMonth`; Type 1 on the ordinal day of
  // `DayTypeMonth` (months 1 to 12).
  unsigned Span = 1;
  int Type = 0;
  unsigned Days = 1;
  int Day = 1;
  unsigned DaySpan = 1;
  int DayTypeDay = First;
  int DayTypeWeekDay = Monday;
  unsigned DayTypeSpan = 1;
  int DayMonth = 1;
  int DayTypeMonth = 1;

  // The days, from `from` to `to` inclusive and in order, on which an
  // occurrence starts. A day of the month beyond a month's length falls on
  // its last day (day 31 in April is April 30, February 29 in 2025 is
  // February 28).
  std::vector<QDate> DatesBetween(const QDate& from, const QDate& to) const;
  // The day of occurrence `index` (0 is the first), ignoring the limit.
  QDate NthDate(qint64 index) const;

  // Two rules are equal when they give the same series: same kind, start,
  // times, limit and the fields their kind reads.
  bool operator==(const CRecurrenceRule& other) const;
  bool operator!=(const CRecurrenceRule& other) const { return !(*this == other); }

  // The day of `ordinal` / `dayType` in the month of `year`/`month`.
  static QDate DayOfType(int year, int month, int ordinal, int dayType);
  // `day` in the month, moved back to the month's last day when beyond it.
  static QDate ClampedDay(int year, int month, int day);

 private:
  // The one candidate day of a monthly or yearly rule in a month.
  QDate MonthCandidate(int year, int month) const;
  int PatternMonth() const { return Type == 0 ? DayMonth : DayTypeMonth; }
  unsigned MonthSpan() const;
  QDate LimitEnd() const;
};
