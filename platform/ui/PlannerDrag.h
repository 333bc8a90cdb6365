#pragma once
// The new times of an item while the user drags it or one of its edges.
// Items of the time grid move by whole slots and keep to the scale; items of
// the all-day strip and of the week and month views move by whole days and
// keep their times of day. An item never ends before it starts.

#include <QDateTime>

#include "ui/PlannerHit.h"
#include "ui/PlannerItem.h"

class PlannerDrag {
 public:
  // `press` is where the drag began (its slot in the time grid, else its
  // day); `byDays` is false only for an item of the time grid.
  PlannerDrag(const PlannerItem& item, PlannerItemPart part, const PlannerHit& press, bool byDays, int timeScale);

  // The change if the pointer were released at `position` (as
  // PlannerLayout::PositionAt gives it); new times equal the old ones when
  // nothing would change.
  PlannerItemChange ChangeAt(const PlannerHit& position) const;

  qint64 ItemId() const { return item_.id; }
  bool ByDays() const { return byDays_; }

 private:
  PlannerItemChange ByWholeDays(const PlannerHit& position) const;
  PlannerItemChange BySlots(const PlannerHit& position) const;
  PlannerItemChange Unchanged() const;

  PlannerItem item_;
  PlannerItemChange::Operation operation_;
  PlannerHit press_;
  bool byDays_;
  int scale_;
};
