/*
 * Turns a series' rule and its exceptions into concrete occurrences, and tests appointments
 * against half-open time windows. Listings go through CollectOccurrences, which appends light
 * records that point back at the appointments, and SortByStart then orders them.
 * OccurrencesBetween does both for one series and hands back full appointments. The time of day of
 * each occurrence the rule gives comes from OccurrenceMinutes, counted from midnight of its day.
 */
#include "manager/calendar/Appointment.h"

#include <algorithm>

#include "manager/calendar/LocalDayClock.h"

namespace {

constexpr int kMinutesPerDay = 24 * 60;

}  // namespace

CAppointment CAppointment::CreateCopy() const {
  // Field by field: a series' exceptions are not copied only to be dropped.
  CAppointment copy;
  // A new data field must be added here as well as to operator==, or occurrences and plain copies
  // silently lose it.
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
    // The edited occurrence keeps its own times. Its master's id is filled in here because
    // exceptions are stored without one.
    CAppointment occurrence = *changed;
    occurrence.RecurrenceId = Id;
    return occurrence;
  }
  CAppointment occurrence = CreateCopy();
  occurrence.RecurrenceId = Id;
  occurrence.OccurrenceDate = day;
  const auto [startMinutes, finishMinutes] = OccurrenceMinutes();
  CLocalDayClock clock;
  occurrence.Start = clock.At(day, startMinutes);
  occurrence.Finish = clock.At(day, finishMinutes);
  return occurrence;
}

std::pair<int, int> CAppointment::OccurrenceMinutes() const {
  // An all-day series from the 3rd to midnight of the 5th gives {0, 2880}; one that starts and
  // finishes on the same date still counts as one day, {0, 1440}.
  if (AllDay) return {0, int(std::max<qint64>(1, Start.date().daysTo(Finish.date()))) * kMinutesPerDay};
  // A timed appointment must have a rule here, since the optional is read unchecked. TimeFinish
  // may pass 1440 when an occurrence ends after midnight.
  return {Recurrence->TimeStart, Recurrence->TimeFinish};
}

bool CAppointment::Meets(const QDateTime& from, const QDateTime& to) const {
  if (Start == Finish) return Start >= from && Start < to;
  return Start < to && Finish > from;
}

std::vector<CAppointment> CAppointment::OccurrencesBetween(const QDateTime& from, const QDateTime& to) const {
  CLocalDayClock clock;
  std::vector<COccurrence> found;
  CollectOccurrences(from, to, clock, found);
  SortByStart(found);
  std::vector<CAppointment> occurrences;
  for (const COccurrence& occurrence : found) occurrences.push_back(occurrence.ToAppointment());
  return occurrences;
}

void CAppointment::CollectOccurrences(const QDateTime& from, const QDateTime& to, CLocalDayClock& clock,
                                      std::vector<COccurrence>& found) const {
  if (!Recurrence) return;
  const qint64 fromMs = from.toMSecsSinceEpoch();
  const qint64 toMs = to.toMSecsSinceEpoch();
  const auto [startMinutes, finishMinutes] = OccurrenceMinutes();
  // An occurrence that starts a few days earlier may still reach the window.
  const int reachDays = finishMinutes / kMinutesPerDay + 1;
  // With finishMinutes 1500 (01:00 the next day) reachDays is 1500 / 1440 + 1 = 2, so the search
  // begins two days before the window. Days that turn out not to reach it are dropped by the test
  // below.
  for (const QDate& day : Recurrence->DatesBetween(from.date().addDays(-reachDays), to.date())) {
    if (RemovedOccurrences.count(day)) continue;
    // An edited day is skipped here and added from ChangedOccurrences further down, otherwise it
    // would be listed twice, once at its old time.
    if (std::any_of(ChangedOccurrences.begin(), ChangedOccurrences.end(),
                    [&](const CAppointment& changed) { return changed.OccurrenceDate == day; }))
      continue;
    const qint64 startMs = clock.MSecsAt(day, startMinutes);
    const qint64 finishMs = clock.MSecsAt(day, finishMinutes);
    // The same test as Meets, on epoch milliseconds; the two must stay in step, or plain and
    // recurring appointments would differ at the window's edges.
    const bool meets = startMs == finishMs ? startMs >= fromMs && startMs < toMs : startMs < toMs && finishMs > fromMs;
    if (meets)
      found.push_back(COccurrence{this, this, day, clock.At(day, startMinutes), clock.At(day, finishMinutes), startMs});
  }
  for (const CAppointment& changed : ChangedOccurrences)
    if (changed.Meets(from, to))
      found.push_back(COccurrence{&changed, this, changed.OccurrenceDate, changed.Start, changed.Finish,
                                  changed.Start.toMSecsSinceEpoch()});
}

void CAppointment::SortByStart(std::vector<COccurrence>& found) {
  std::stable_sort(found.begin(), found.end(),
                   [](const COccurrence& a, const COccurrence& b) { return a.startMSecs < b.startMSecs; });
}

void CAppointment::SetRecurrenceRule(const CRecurrenceRule& rule) {
  // Setting an equal rule must leave the exceptions alone, as saving a series without touching its
  // rule also comes through here.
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
