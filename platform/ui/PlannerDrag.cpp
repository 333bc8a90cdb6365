/*
 * Computes what a drag would do to an item from its original times, the place pressed and the
 * place now under the pointer. ChangeAt starts from an unchanged copy and applies whole-day or
 * slot arithmetic, as chosen at construction. Nothing accumulates between calls, so pointer
 * positions can be tried in any order, and going back to the slot or day pressed restores the old
 * times.
 */
#include "ui/PlannerDrag.h"

#include "ui/PlannerTime.h"

namespace {

using PlannerTime::AddClockMinutes;
using PlannerTime::ClockMinutes;
using PlannerTime::FloorToScale;
using PlannerTime::MinuteOfDay;

PlannerItemChange::Operation OperationOf(PlannerItemPart part) {
  switch (part) {
    case PlannerItemPart::StartEdge:
      return PlannerItemChange::Operation::ResizeStart;
    case PlannerItemPart::EndEdge:
      return PlannerItemChange::Operation::ResizeEnd;
    default:
      return PlannerItemChange::Operation::Move;
  }
}

}  // namespace

PlannerDrag::PlannerDrag(const PlannerItem& item, PlannerItemPart part, const PlannerHit& press, bool byDays,
                         int timeScale)
    : item_(item), operation_(OperationOf(part)), press_(press), byDays_(byDays), scale_(qMax(1, timeScale)) {}

PlannerItemChange PlannerDrag::Unchanged() const {
  PlannerItemChange change;
  change.id = item_.id;
  change.operation = operation_;
  change.oldStart = change.newStart = item_.start;
  change.oldEnd = change.newEnd = item_.end;
  return change;
}

PlannerItemChange PlannerDrag::ChangeAt(const PlannerHit& position) const {
  if (!position.slotStart.isValid() || !press_.slotStart.isValid()) return Unchanged();
  return byDays_ ? ByWholeDays(position) : BySlots(position);
}

PlannerItemChange PlannerDrag::ByWholeDays(const PlannerHit& position) const {
  PlannerItemChange change = Unchanged();
  const qint64 days = press_.date.daysTo(position.date);
  if (days == 0) return change;
  switch (operation_) {
    case PlannerItemChange::Operation::Move:
      change.newStart = item_.start.addDays(days);
      change.newEnd = item_.end.addDays(days);
      break;
    case PlannerItemChange::Operation::ResizeStart:
      // A start pulled to or past the end steps back day by day, keeping its time: Monday 09:00 to
      // 10:00 moved by two days returns to Monday 09:00.
      change.newStart = item_.start.addDays(days);
      while (change.newStart >= item_.end) change.newStart = change.newStart.addDays(-1);
      break;
    case PlannerItemChange::Operation::ResizeEnd:
      change.newEnd = item_.end.addDays(days);
      while (change.newEnd <= item_.start) change.newEnd = change.newEnd.addDays(1);
      break;
  }
  return change;
}

PlannerItemChange PlannerDrag::BySlots(const PlannerHit& position) const {
  PlannerItemChange change = Unchanged();
  const qint64 moved = ClockMinutes(press_.slotStart, position.slotStart);
  if (moved == 0) return change;
  switch (operation_) {
    case PlannerItemChange::Operation::Move: {
      // Only the start snaps to the scale; the length is kept. At scale 30, 09:10 to 10:00 moved
      // by 60 minutes becomes 10:00 to 10:50.
      change.newStart = AddClockMinutes(FloorToScale(item_.start, scale_), moved);
      change.newEnd = AddClockMinutes(change.newStart, ClockMinutes(item_.start, item_.end));
      break;
    }
    case PlannerItemChange::Operation::ResizeStart: {
      // Within the item's day, at least the slot before the end.
      const QDateTime day(item_.start.date(), QTime(0, 0));
      const qint64 wanted = MinuteOfDay(position.slotStart);
      // One minute less before rounding keeps the start below the end: at scale 30 an end of 10:00
      // gives 599, then 570, so 09:30.
      const qint64 latest = ClockMinutes(day, item_.end) - 1;
      change.newStart = AddClockMinutes(day, qMin(wanted, latest / scale_ * scale_));
      break;
    }
    case PlannerItemChange::Operation::ResizeEnd: {
      const QDateTime day(item_.start.date(), QTime(0, 0));
      // The slot under the pointer is included, so its end counts: slot 10:00 at scale 30 asks for
      // 10:30.
      const qint64 wanted = MinuteOfDay(position.slotStart) + scale_;
      const qint64 earliest = MinuteOfDay(item_.start) / scale_ * scale_ + scale_;
      change.newEnd = AddClockMinutes(day, qMax(wanted, earliest));
      break;
    }
  }
  return change;
}
