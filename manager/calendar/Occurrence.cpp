/*
 * Makes a whole appointment from a listing entry: a plain one is copied unchanged, an occurrence
 * gets the series' id and its own day and times.
 */
#include "manager/calendar/Occurrence.h"

#include "manager/calendar/Appointment.h"

CAppointment COccurrence::ToAppointment() const {
  if (!series) return *appointment;
  CAppointment occurrence = appointment->CreateCopy();
  occurrence.RecurrenceId = series->Id;
  occurrence.OccurrenceDate = date;
  occurrence.Start = start;
  occurrence.Finish = finish;
  return occurrence;
}
