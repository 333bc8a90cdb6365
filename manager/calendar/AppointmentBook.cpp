/*
 * Keeps the calendar's appointments in one vector, gives them ids and writes the whole list to the
 * file after each single change. Series exceptions live inside their master, so editing or
 * deleting one occurrence changes the master and not the list. SaveEdited and DeleteEdited
 * translate what the edit dialog returned into these basic operations. Pointers from Find and the
 * records from OccurrencesBetween point into the vector, so adding or removing an appointment may
 * invalidate them.
 */
#include "manager/calendar/AppointmentBook.h"

#include <algorithm>

#include "manager/calendar/LocalDayClock.h"
#include "manager/calendar/PlannerFile.h"

namespace {

// Stored times are local date-times: listings compare them with local
// windows, which is cheap only between date-times of the same kind.
void KeepLocal(CAppointment& appointment) {
  appointment.Start = appointment.Start.toLocalTime();
  appointment.Finish = appointment.Finish.toLocalTime();
  for (CAppointment& changed : appointment.ChangedOccurrences) KeepLocal(changed);
}

}  // namespace

QString CAppointmentBook::Open() {
  // Without a file the appointments in memory stay as they are.
  if (!file_) return {};
  CPlannerFile::Loaded loaded = file_->Load();
  appointments_ = std::move(loaded.appointments);
  NumberIds();
  return loaded.warning;
}

void CAppointmentBook::Replace(std::vector<CAppointment> appointments) {
  appointments_ = std::move(appointments);
  for (CAppointment& appointment : appointments_) KeepLocal(appointment);
  NumberIds();
}

void CAppointmentBook::NumberIds() {
  lastId_ = 0;
  // The highest id is found before any is handed out, so a new number cannot clash with one
  // further down the list. Ids 3, 3, 0 become 3, 4, 5: the first holder of a repeated id keeps it.
  for (const CAppointment& appointment : appointments_) lastId_ = std::max(lastId_, appointment.Id);
  std::vector<qint64> seen;
  for (CAppointment& appointment : appointments_) {
    if (appointment.Id <= 0 || std::count(seen.begin(), seen.end(), appointment.Id)) appointment.Id = ++lastId_;
    seen.push_back(appointment.Id);
  }
}

const CAppointment* CAppointmentBook::Find(qint64 id) const {
  const auto found = std::find_if(appointments_.begin(), appointments_.end(),
                                  [id](const CAppointment& appointment) { return appointment.Id == id; });
  return found == appointments_.end() ? nullptr : &*found;
}

CAppointment* CAppointmentBook::FindStored(qint64 id) { return const_cast<CAppointment*>(Find(id)); }

qint64 CAppointmentBook::Add(CAppointment appointment) {
  // An id brought along is overwritten, and the link to a series is cleared below, so a stored
  // entry is never taken for an occurrence.
  appointment.Id = ++lastId_;
  KeepLocal(appointment);
  appointment.RecurrenceId = 0;
  appointment.OccurrenceDate = {};
  appointments_.push_back(std::move(appointment));
  Save();
  return lastId_;
}

bool CAppointmentBook::Update(const CAppointment& appointment) {
  CAppointment* stored = FindStored(appointment.Id);
  // Occurrences are refused because they belong inside their series; UpdateOccurrence stores them
  // there.
  if (!stored || appointment.IsRecurrenceClone()) return false;
  *stored = appointment;
  KeepLocal(*stored);
  Save();
  return true;
}

bool CAppointmentBook::Remove(qint64 id) {
  const auto found = std::find_if(appointments_.begin(), appointments_.end(),
                                  [id](const CAppointment& appointment) { return appointment.Id == id; });
  if (found == appointments_.end()) return false;
  appointments_.erase(found);
  Save();
  return true;
}

bool CAppointmentBook::UpdateOccurrence(const CAppointment& occurrence) {
  CAppointment* series = FindStored(occurrence.RecurrenceId);
  if (!series || !series->Recurrence || !occurrence.OccurrenceDate.isValid()) return false;
  // The copy drops the id and the series link; the occurrence date is put back, as it is the key
  // by which the series recognises the exception.
  CAppointment changed = occurrence.CreateCopy();
  changed.OccurrenceDate = occurrence.OccurrenceDate;
  KeepLocal(changed);
  auto& list = series->ChangedOccurrences;
  // One exception per day: editing the same occurrence again replaces the earlier version.
  const auto found = std::find_if(list.begin(), list.end(), [&](const CAppointment& kept) {
    return kept.OccurrenceDate == changed.OccurrenceDate;
  });
  if (found != list.end())
    *found = std::move(changed);
  else
    list.push_back(std::move(changed));
  Save();
  return true;
}

bool CAppointmentBook::RemoveOccurrence(qint64 seriesId, const QDate& day) {
  CAppointment* series = FindStored(seriesId);
  if (!series || !series->Recurrence) return false;
  auto& list = series->ChangedOccurrences;
  // The edited version must go too, since CollectOccurrences lists changed occurrences without
  // looking at RemovedOccurrences.
  list.erase(
      std::remove_if(list.begin(), list.end(), [&](const CAppointment& kept) { return kept.OccurrenceDate == day; }),
      list.end());
  series->RemovedOccurrences.insert(day);
  Save();
  return true;
}

void CAppointmentBook::SaveEdited(const CAppointment& original, const CAppointment& edited,
                                  const std::optional<CRecurrenceRule>& rule) {
  if (original.IsRecurrenceClone()) {
    const CAppointment* series = Find(original.RecurrenceId);
    if (!series) return;
    if (!rule) {
      // The series gives way to one plain appointment: this occurrence.
      const qint64 seriesId = series->Id;
      // push_back may move the vector's contents and leave `series` dangling, which is why its id
      // was taken first. Nothing is saved until Remove, so the file is written once with both
      // changes in it.
      appointments_.push_back(edited.CreateCopy());
      appointments_.back().Id = ++lastId_;
      KeepLocal(appointments_.back());
      Remove(seriesId);
      return;
    }
    if (*rule != *series->Recurrence) {
      // The copy carries no exceptions, so storing it under the series' id discards the old ones
      // along with the old rule.
      CAppointment master = edited.CreateCopy();
      master.Id = series->Id;
      master.Recurrence = series->Recurrence;
      master.SetRecurrenceRule(*rule);
      Update(master);
      return;
    }
    UpdateOccurrence(edited);
    return;
  }
  CAppointment stored = edited;
  if (original.Id == 0) {
    stored.Recurrence = rule;
    Add(std::move(stored));
    return;
  }
  if (!rule) {
    // A series without its rule, or a plain appointment, is one plain appointment.
    CAppointment plain = stored.CreateCopy();
    // CreateCopy cleared the id; without it Update would find nothing to replace.
    plain.Id = original.Id;
    Update(plain);
    return;
  }
  if (const CAppointment* kept = Find(original.Id)) {
    // The stored rule and exceptions are loaded first so that SetRecurrenceRule can compare: an
    // equal rule keeps the exceptions, a different one drops them. For a plain appointment the
    // stored rule is empty, so the new one is simply set.
    stored.Recurrence = kept->Recurrence;
    stored.RemovedOccurrences = kept->RemovedOccurrences;
    stored.ChangedOccurrences = kept->ChangedOccurrences;
  }
  stored.SetRecurrenceRule(*rule);
  Update(stored);
}

void CAppointmentBook::DeleteEdited(const CAppointment& original) {
  if (original.IsRecurrenceClone())
    RemoveOccurrence(original.RecurrenceId, original.OccurrenceDate);
  else if (original.Id != 0)
    Remove(original.Id);
}

std::vector<COccurrence> CAppointmentBook::OccurrencesBetween(const QDateTime& from, const QDateTime& to) const {
  CLocalDayClock clock;
  std::vector<COccurrence> found;
  for (const CAppointment& appointment : appointments_) {
    // A series is listed by its occurrences, not by its own Start and Finish. Plain appointments
    // carry a null series and an invalid date.
    if (appointment.Recurrence)
      appointment.CollectOccurrences(from, to, clock, found);
    else if (appointment.Meets(from, to))
      found.push_back(COccurrence{
          &appointment, nullptr, {}, appointment.Start, appointment.Finish, appointment.Start.toMSecsSinceEpoch()});
  }
  CAppointment::SortByStart(found);
  return found;
}

void CAppointmentBook::Save() {
  if (!file_) return;
  lastSaveError_.clear();
  file_->Save(appointments_, &lastSaveError_);
}
