#pragma once
// The user's appointment book as a planner sees it: the plain appointments
// and the occurrences of every series on the days shown, each with an item
// id from which the appointment or occurrence is found again.

#include <optional>

#include "manager/calendar/Appointment.h"
#include "ui/PlannerItemSource.h"

class CAppointmentBook;

class CCalendarItems : public PlannerItemSource {
 public:
  explicit CCalendarItems(const CAppointmentBook& book) : book_(book) {}

  QList<PlannerItem> ItemsBetween(const QDateTime& from, const QDateTime& to) const override;
  // The memo as description ("No description" when empty) and a large icon
  // for private appointments and meetings.
  PlannerToolTip ToolTip(const PlannerItem& item, const PlannerToolTip& standard) const override;

  // False: the planner's standard tooltip.
  void SetOwnToolTips(bool own) { ownToolTips_ = own; }

  // A plain appointment keeps its own id; an occurrence gets a negative id
  // made of its series' id and its day, so that it names the same
  // occurrence on every listing.
  static qint64 ItemIdOf(const COccurrence& occurrence);
  // The appointment an item shows: a plain appointment, or an occurrence
  // (RecurrenceId and OccurrenceDate set). Nothing when it is gone.
  std::optional<CAppointment> Resolve(qint64 itemId) const;

 private:
  const CAppointmentBook& book_;
  bool ownToolTips_ = true;
};
