#pragma once
// The user's appointments while the calendar page runs: what the views show
// and change. Every change is saved to the calendar file at once.

#include <QString>
#include <optional>
#include <vector>

#include "manager/calendar/Appointment.h"

class CPlannerFile;

class CAppointmentBook {
 public:
  // `file` may be null: a calendar kept in memory only.
  explicit CAppointmentBook(CPlannerFile* file = nullptr) : file_(file) {}

  // Reads the file; the text the user must be shown, or empty.
  QString Open();
  // Takes `appointments` as the whole calendar (a document started anew or
  // read from an archive). The file is written with the next change.
  void Replace(std::vector<CAppointment> appointments);

  const std::vector<CAppointment>& Appointments() const { return appointments_; }
  const CAppointment* Find(qint64 id) const;

  // Stores a new plain appointment or series master; returns its id.
  qint64 Add(CAppointment appointment);
  // Replaces the stored appointment of the same id. False when there is none.
  bool Update(const CAppointment& appointment);
  bool Remove(qint64 id);
  // Keeps an occurrence edited on its own as an exception of its series.
  bool UpdateOccurrence(const CAppointment& occurrence);
  // Deletes one occurrence of a series.
  bool RemoveOccurrence(qint64 seriesId, const QDate& day);

  // Stores what the edit dialog gave back after "&Save and Close" for
  // `original` (Id 0 for a new one; an occurrence when one occurrence was
  // opened). `rule` is the rule the dialog holds. A series that loses its
  // rule becomes one plain appointment; an occurrence whose rule changed
  // gives its data and the new rule to the series (dropping exceptions); an
  // occurrence saved as it is becomes an exception of its series.
  void SaveEdited(const CAppointment& original, const CAppointment& edited, const std::optional<CRecurrenceRule>& rule);
  // "&Delete" in the edit dialog: removes what was edited (the one
  // occurrence, the series, or the plain appointment); a new one was never stored.
  void DeleteEdited(const CAppointment& original);

  // Every plain appointment and every occurrence that meets [from, to),
  // ordered by start; valid until the calendar changes.
  std::vector<COccurrence> OccurrencesBetween(const QDateTime& from, const QDateTime& to) const;

  // Why the last save failed; empty after a save that worked.
  const QString& LastSaveError() const { return lastSaveError_; }

 private:
  CAppointment* FindStored(qint64 id);
  // Ids of an older file may be missing or repeated: those are numbered anew.
  void NumberIds();
  void Save();

  CPlannerFile* file_;
  std::vector<CAppointment> appointments_;
  qint64 lastId_ = 0;
  QString lastSaveError_;
};
