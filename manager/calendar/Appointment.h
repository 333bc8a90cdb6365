#pragma once
// One appointment of the user's calendar: a plain appointment, the master of
// a recurring series (it holds the rule and the series' exceptions), or an
// occurrence of a series as the calendar hands it out (it names its master
// and the day the rule gave it).

#include <QColor>
#include <QDateTime>
#include <QString>
#include <optional>
#include <set>
#include <vector>

#include "manager/calendar/Occurrence.h"
#include "manager/calendar/RecurrenceRule.h"

class CLocalDayClock;

class CAppointment {
 public:
  // Image numbers the edit dialog sets.
  static constexpr int kImagePrivate = 2;
  static constexpr int kImageMeeting = 3;
  static constexpr int kImagePhoneCall = 5;

  qint64 Id = 0;  // unique within one calendar; 0 until the calendar keeps it
  QString Description;
  QString Location;
  QString Memo;
  QDateTime Start;
  QDateTime Finish;
  bool AllDay = false;
  QColor BackgroundColor;  // the label; invalid: the planner's default
  QColor DurationColor;    // show time as; invalid: the planner's default
  std::set<int> Images;

  // A series master: its rule, the days whose occurrence was deleted, and the
  // occurrences edited on their own (each with its OccurrenceDate).
  std::optional<CRecurrenceRule> Recurrence;
  std::set<QDate> RemovedOccurrences;
  std::vector<CAppointment> ChangedOccurrences;

  // An occurrence: its master's id and the day the rule gave it.
  qint64 RecurrenceId = 0;
  QDate OccurrenceDate;

  bool IsRecurrence() const { return Recurrence.has_value() || RecurrenceId != 0; }
  bool IsRecurrenceClone() const { return RecurrenceId != 0; }
  bool IsSeriesMaster() const { return Recurrence.has_value() && RecurrenceId == 0; }
  bool HasExceptions() const { return !RemovedOccurrences.empty() || !ChangedOccurrences.empty(); }
  bool HasImage(int image) const { return Images.count(image) != 0; }

  // A copy as a plain appointment: the same data, no series, no id.
  CAppointment CreateCopy() const;
  // The occurrence of this series master on `day`: the master's data at the
  // rule's time of day (or as all day), the changed one when it was edited.
  CAppointment OccurrenceOn(const QDate& day) const;
  // Whether [Start, Finish) meets [from, to). An appointment of no length
  // meets the window it starts in.
  bool Meets(const QDateTime& from, const QDateTime& to) const;
  // The occurrences of this series master that meet [from, to), in order:
  // those the rule gives (without the deleted and the changed ones) and the
  // changed ones wherever they were moved.
  std::vector<CAppointment> OccurrencesBetween(const QDateTime& from, const QDateTime& to) const;
  // Adds the occurrences meeting [from, to) to `found`, unsorted; `clock`
  // is shared by a whole listing so that each day's zone is looked up once.
  void CollectOccurrences(const QDateTime& from, const QDateTime& to, CLocalDayClock& clock,
                          std::vector<COccurrence>& found) const;
  // Orders a listing by start (stable; by the epoch keys, as comparing local
  // date-times would look up the zone each time).
  static void SortByStart(std::vector<COccurrence>& found);
  // Gives the master a new rule; a rule that differs drops the exceptions,
  // which belonged to the old pattern.
  void SetRecurrenceRule(const CRecurrenceRule& rule);

  // Field-wise equality (the file tests compare what they reload).
  bool operator==(const CAppointment& other) const;

 private:
  // Minutes after the occurrence day's midnight at which an occurrence
  // starts and ends (all day: from midnight for the series' length in days).
  std::pair<int, int> OccurrenceMinutes() const;
};
