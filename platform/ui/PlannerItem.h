#pragma once
// One item as a planner draws it, a change the user made to one by dragging,
// and the content of an item's tooltip. The planner keeps none of them: its
// item source gives them for the days shown.

#include <QColor>
#include <QDateTime>
#include <QIcon>
#include <QList>
#include <QMetaType>
#include <QString>

struct PlannerItem {
  enum class Recurrence { None, Occurrence, ChangedOccurrence };

  // Chosen by the source; each occurrence of a series needs an id of its own.
  qint64 id = 0;
  // The item covers [start, end). An all-day item runs from a day's 00:00 to
  // the 00:00 after its last day.
  QDateTime start;
  QDateTime end;
  bool allDay = false;
  QString subject;
  QString location;
  QColor background;  // the label colour; invalid: the planner's default
  QColor foreground;  // the text colour; invalid: the planner's default
  QColor busyColor;   // the show-time-as bar; invalid: free (white)
  QList<int> images;  // indexes into the planner's images, drawn in this order
  Recurrence recurrence = Recurrence::None;

  // The day the item ends on: the day before `end` when it ends at midnight.
  QDate LastDay() const;
  // An all-day item or one that runs over midnight: drawn in the all-day strip.
  bool IsLong() const;
};

struct PlannerItemChange {
  enum class Operation { Move, ResizeStart, ResizeEnd };

  qint64 id = 0;
  Operation operation = Operation::Move;
  QDateTime oldStart;
  QDateTime oldEnd;
  QDateTime newStart;
  QDateTime newEnd;
};

Q_DECLARE_METATYPE(PlannerItemChange)

struct PlannerToolTip {
  QString title;
  QString description;
  QIcon icon;  // shown at 32 by 32 pixels when not null
};
