#include "manager/calendar/Appointment.h"

#include <algorithm>

namespace {

constexpr int kMinutesPerDay = 24 * 60;

QDateTime AtMinutes(const QDate& day, int minutes) {
  return QDateTime(day.addDays(minutes / kMinutesPerDay), QTime(0, 0).addSecs((minutes % kMinutesPerDay) * 60));
}

}  // namespace

CAppointment CAppointment::CreateCopy() const {
  // Field by field: a series' exceptions are not copied only to be dropped.
  CAppointment copy;
  copy.Description = Description;
  copy.Location = Location;
  copy.Memo = Memo;
  copy.Start = Start;
  copy.Finish = Finish;
  copy.AllDay = AllDay;
  copy.BackgroundColor = BackgroundColor;
  copy.DurationColor = DurationColor;
  copy.Images = Images;
  return copy;
}

CAppointment CAppointment::OccurrenceOn(const QDate& day) const {
  const auto changed = std::find_if(ChangedOccurrences.begin(), ChangedOccurrences.end(),
                                    [&](const CAppointment& occurrence) { return occurrence.OccurrenceDate == day; });
  if (changed != ChangedOccurrences.end()) {
    CAppointment occurrence = *changed;
    occurrence.RecurrenceId = Id;
    return occurrence;
  }
  CAppointment occurrence = CreateCopy();
  occurrence.RecurrenceId = Id;
  occurrence.OccurrenceDate = day;
  if (AllDay) {
    const qint64 days = std::max<qint64>(1, Start.date().daysTo(Finish.date()));
    occurrence.Start = QDateTime(day, QTime(0, 0));
    occurrence.Finish = QDateTime(day.addDays(days), QTime(0, 0));
  } else {
    occurrence.Start = AtMinutes(day, Recurrence->TimeStart);
    occurrence.Finish = AtMinutes(day, Recurrence->TimeFinish);
  }
  return occurrence;
}

bool CAppointment::Meets(const QDateTime& from, const QDateTime& to) const {
  if (Start == Finish) return Start >= from && Start < to;
  return Start < to && Finish > from;
}

std::vector<CAppointment> CAppointment::OccurrencesBetween(const QDateTime& from, const QDateTime& to) const {
  std::vector<CAppointment> found;
  if (!Recurrence) return found;
  // An occurrence that starts a few days earlier may still reach the window.
  const int spanDays = AllDay ? int(std::max<qint64>(1, Start.date().daysTo(Finish.date())))
                              : Recurrence->TimeFinish / kMinutesPerDay + 1;
  for (const QDate& day : Recurrence->DatesBetween(from.date().addDays(-spanDays), to.date())) {
    if (RemovedOccurrences.count(day)) continue;
    if (std::any_of(ChangedOccurrences.begin(), ChangedOccurrences.end(),
                    [&](const CAppointment& changed) { return changed.OccurrenceDate == day; }))
      continue;
    CAppointment occurrence = OccurrenceOn(day);
    if (occurrence.Meets(from, to)) found.push_back(std::move(occurrence));
  }
  for (const CAppointment& changed : ChangedOccurrences)
    if (changed.Meets(from, to)) found.push_back(OccurrenceOn(changed.OccurrenceDate));
  std::stable_sort(found.begin(), found.end(),
                   [](const CAppointment& a, const CAppointment& b) { return a.Start < b.Start; });
  return found;
}

void CAppointment::SetRecurrenceRule(const CRecurrenceRule& rule) {
  if (Recurrence && *Recurrence == rule) return;
  Recurrence = rule;
  RemovedOccurrences.clear();
  ChangedOccurrences.clear();
}

bool CAppointment::operator==(const CAppointment& other) const {
  return Id == other.Id && Description == other.Description && Location == other.Location && Memo == other.Memo &&
         Start == other.Start && Finish == other.Finish && AllDay == other.AllDay &&
         BackgroundColor == other.BackgroundColor && DurationColor == other.DurationColor && Images == other.Images &&
         Recurrence == other.Recurrence && RemovedOccurrences == other.RemovedOccurrences &&
         ChangedOccurrences == other.ChangedOccurrences && RecurrenceId == other.RecurrenceId &&
         OccurrenceDate == other.OccurrenceDate;
}
