#pragma once
// What the planner shows (its four views) and what lies under a point of it.

#include <QDate>
#include <QDateTime>
#include <QMetaType>

// The views, numbered as planner options store them.
enum class PlannerViewType { Day = 0, WorkWeek = 1, Week = 2, Month = 3 };

// The regions of the planner that a point can fall in.
enum class PlannerArea {
  Nowhere,   // corners, the month view's weekday names, empty space
  TimeBar,   // the time scale at the left of the day and work week views
  Header,    // a day's caption
  AllDay,    // the all-day strip of the day and work week views
  TimeSlot,  // a time slot of the day and work week views
  Day,       // a day's box (week view) or cell (month view) outside its items
  More,      // the mark of a day that holds more items than it can show
  Item,      // an item
};

// The part of an item under a point: its edges start and end a resize.
enum class PlannerItemPart { None, Body, StartEdge, EndEdge };

struct PlannerHit {
  PlannerArea area = PlannerArea::Nowhere;
  // The day under the point; null for Nowhere.
  QDate date;
  // TimeSlot, TimeBar and an item of the time grid: the start of the slot
  // under the point; every other area with a date: that day at 00:00.
  QDateTime slotStart;
  // TimeSlot: the slot starts inside the working hours of a working day.
  bool workingTime = false;
  qint64 itemId = 0;  // Item only
  PlannerItemPart part = PlannerItemPart::None;

  bool IsItem() const { return area == PlannerArea::Item; }
};

Q_DECLARE_METATYPE(PlannerHit)
