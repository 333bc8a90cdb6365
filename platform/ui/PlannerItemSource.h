#pragma once
// Where a planner takes the items it draws. The planner asks again for the
// days it shows whenever they change or its owner calls Refresh.

#include <QDateTime>
#include <QList>

#include "ui/PlannerItem.h"

class PlannerItemSource {
 public:
  virtual ~PlannerItemSource() = default;

  // The items that overlap [from, to): an item ending at `from` does not, an
  // item of no length starting at `from` does.
  virtual QList<PlannerItem> ItemsBetween(const QDateTime& from, const QDateTime& to) const = 0;

  // The tooltip shown over an item; `standard` is the planner's own (times and
  // subject as title, location as description).
  virtual PlannerToolTip ToolTip(const PlannerItem& item, const PlannerToolTip& standard) const {
    Q_UNUSED(item);
    return standard;
  }
};
