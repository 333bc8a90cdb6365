/*
 * Judges an item's length in days, with an end at midnight adding none.
 */
#include "ui/PlannerItem.h"

QDate PlannerItem::LastDay() const {
  QDate last = end.date();
  if (end > start && end.time() == QTime(0, 0)) last = last.addDays(-1);
  return qMax(last, start.date());
}

bool PlannerItem::IsLong() const { return allDay || LastDay() > start.date(); }
