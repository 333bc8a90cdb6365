#pragma once
// One appearance of an appointment in a listing of the calendar: a plain
// appointment, or one occurrence of a series (with the series' data, or the
// data of that day's exception). It points into the calendar and is valid
// until the calendar changes; listings of a month hand out thousands of
// these instead of copies of whole appointments.

#include <QDate>
#include <QDateTime>

class CAppointment;

class COccurrence {
 public:
  const CAppointment* appointment = nullptr;  // whose data it shows
  const CAppointment* series = nullptr;       // the series master; null for a plain appointment
  QDate date;                                 // the day the rule gave it; invalid for a plain one
  QDateTime start;
  QDateTime finish;
  qint64 startMSecs = 0;  // the start as milliseconds since the epoch: the sort key

  bool IsRecurrenceClone() const { return series != nullptr; }
  // The whole appointment, as the edit dialog takes it.
  CAppointment ToAppointment() const;
};
