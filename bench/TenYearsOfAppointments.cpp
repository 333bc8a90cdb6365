/*
 * Fills an appointment book with made-up series and single appointments. TenYears builds the rule
 * the series share, the loops adjust it for each kind, and Series wraps it in an appointment. The
 * generator has a fixed seed and serves all the loops, so adding, removing or moving a draw
 * changes the appointments that follow it.
 */
#include "TenYearsOfAppointments.h"

#include <QDateTime>
#include <random>

#include "manager/calendar/AppointmentBook.h"

namespace {

const QDate& kFirstDay = kTenYearsFirstDay;
const QDate& kLastDay = kTenYearsLastDay;

CRecurrenceRule TenYears(CRecurrenceRule::Kind kind, int minutes) {
  CRecurrenceRule rule(kind);
  rule.DateStart = kFirstDay;
  rule.TimeStart = minutes;
  rule.TimeFinish = minutes + 30;
  rule.LimitType = CRecurrenceRule::EndByDate;
  rule.LimitDate = kLastDay;
  return rule;
}

CAppointment Series(const CRecurrenceRule& rule, int n) {
  CAppointment series;
  series.Description = QString("Series %1").arg(n);
  // TimeStart counts minutes from midnight: 450 gives 07:30, and Finish is then 08:00. The 30
  // minutes here must match those in TenYears.
  series.Start = QDateTime(rule.DateStart, QTime(0, 0).addSecs(rule.TimeStart * 60));
  series.Finish = series.Start.addSecs(30 * 60);
  series.Recurrence = rule;
  return series;
}

}  // namespace

void FillTenYearsOfAppointments(CAppointmentBook& made) {
  {
    std::mt19937 random(27);
    std::uniform_int_distribution<int> minutes(7 * 60, 19 * 60);
    // Both ends can be drawn: 0 is kFirstDay and 3652 is kLastDay.
    std::uniform_int_distribution<int> days(0, int(kFirstDay.daysTo(kLastDay)));
    int n = 0;
    for (int i = 0; i < 300; ++i) made.Add(Series(TenYears(CRecurrenceRule::Daily, minutes(random)), ++n));
    for (int i = 0; i < 100; ++i) {
      CRecurrenceRule weekly = TenYears(CRecurrenceRule::Weekly, minutes(random));
      weekly.Days = 0x01 | 0x04 | 0x10;
      made.Add(Series(weekly, ++n));
    }
    for (int i = 0; i < 50; ++i) {
      CRecurrenceRule monthly = TenYears(CRecurrenceRule::Monthly, minutes(random));
      monthly.Type = 1;
      monthly.DayTypeDay = CRecurrenceRule::Last;
      monthly.DayTypeWeekDay = CRecurrenceRule::Monday + 4;
      made.Add(Series(monthly, ++n));
    }
    for (int i = 0; i < 50; ++i) {
      CRecurrenceRule yearly = TenYears(CRecurrenceRule::Yearly, minutes(random));
      yearly.DayMonth = 6;
      // The day runs from 1 to 28 and starts again, so i = 27 gives 28 and i = 28 gives 1.
      yearly.Day = 1 + i % 28;
      made.Add(Series(yearly, ++n));
    }
    for (int i = 0; i < 1500; ++i) {
      CAppointment single;
      single.Description = QString("Interview %1").arg(i);
      single.Start = QDateTime(kFirstDay.addDays(days(random)), QTime(0, 0).addSecs(minutes(random) * 60));
      single.Finish = single.Start.addSecs(45 * 60);
      made.Add(single);
    }
  }
}
