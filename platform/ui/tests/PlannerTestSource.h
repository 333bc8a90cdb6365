#pragma once
// A stand-in for a planner's item source: a plain list of items, asked the
// way the planner asks, that takes the changes the planner reports. And a
// week of appointments (Monday 9 to Sunday 15 March 2026) for the tests.

#include <QColor>
#include <QDateTime>
#include <QIcon>
#include <QList>
#include <ostream>

#include "ui/PlannerItemSource.h"

class PlannerTestSource : public PlannerItemSource {
 public:
  QList<PlannerItem> ItemsBetween(const QDateTime& from, const QDateTime& to) const override {
    ++queries;
    QList<PlannerItem> found;
    for (const PlannerItem& item : items) {
      const bool empty = item.start == item.end;
      if ((!empty && item.end > from && item.start < to) || (empty && item.start >= from && item.start < to))
        found.append(item);
    }
    return found;
  }

  PlannerToolTip ToolTip(const PlannerItem& item, const PlannerToolTip& standard) const override {
    if (!customToolTips) return standard;
    PlannerToolTip tip = standard;
    tip.description = item.id == 1 ? "Bring the printed CV" : "No description";
    tip.icon = toolTipIcon;
    return tip;
  }

  void Apply(const PlannerItemChange& change) {
    for (PlannerItem& item : items)
      if (item.id == change.id) {
        item.start = change.newStart;
        item.end = change.newEnd;
      }
  }

  QList<PlannerItem> items;
  mutable int queries = 0;
  bool customToolTips = false;
  QIcon toolTipIcon;
};

// Dates in test failures as text.
inline void PrintTo(const QDateTime& time, std::ostream* out) { *out << time.toString(Qt::ISODate).toStdString(); }
inline void PrintTo(const QDate& date, std::ostream* out) { *out << date.toString(Qt::ISODate).toStdString(); }

// March 2026, day `day`, at hour:minute.
inline QDateTime March(int day, int hour = 0, int minute = 0) {
  return QDateTime(QDate(2026, 3, day), QTime(hour, minute));
}

inline PlannerItem MakeItem(qint64 id, const QString& subject, const QDateTime& start, const QDateTime& end,
                            const QColor& label = {}, bool allDay = false) {
  PlannerItem item;
  item.id = id;
  item.subject = subject;
  item.start = start;
  item.end = end;
  item.background = label;
  item.allDay = allDay;
  item.busyColor = allDay ? QColor() : QColor(0, 0, 255);
  return item;
}

// Three overlapping on Monday morning, an all-day fair Tuesday to Thursday, a
// conference from Wednesday afternoon to Friday noon, a long day on
// Thursday, a short call, a weekly review and a birthday on Saturday.
inline QList<PlannerItem> AWeekOfAppointments() {
  QList<PlannerItem> items;
  PlannerItem interview = MakeItem(1, "Interview: Ann Lee", March(9, 9), March(9, 10), QColor(255, 148, 132));
  interview.location = "Room 2";
  interview.images = {0};
  items.append(interview);
  items.append(MakeItem(2, "Team meeting", March(9, 9, 30), March(9, 11), QColor(132, 156, 231)));
  PlannerItem screen = MakeItem(3, "Phone screen", March(9, 9, 30), March(9, 10));
  screen.busyColor = QColor(178, 207, 251);
  screen.images = {2};
  items.append(screen);
  items.append(MakeItem(4, "Job fair", March(10), March(13), QColor(231, 231, 214), true));
  PlannerItem conference = MakeItem(5, "Recruiting conference", March(11, 14), March(13, 12), QColor(214, 206, 132));
  conference.location = "Boston";
  items.append(conference);
  PlannerItem lunch = MakeItem(6, "Lunch with client", March(11, 12), March(11, 13, 30), QColor(165, 222, 99));
  lunch.location = "Cafe Rouge";
  items.append(lunch);
  PlannerItem review = MakeItem(7, "Weekly review", March(13, 16), March(13, 17));
  review.recurrence = PlannerItem::Recurrence::Occurrence;
  items.append(review);
  items.append(MakeItem(8, "Birthday: Bob", March(14), March(15), QColor(198, 165, 247), true));
  PlannerItem assessment = MakeItem(9, "Assessment centre", March(12, 8), March(12, 18), QColor(255, 181, 115));
  assessment.images = {1};
  items.append(assessment);
  items.append(MakeItem(10, "Call back candidate", March(10, 11), March(10, 11, 15)));
  return items;
}
