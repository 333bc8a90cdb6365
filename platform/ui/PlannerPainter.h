#pragma once
// Draws a planner view from its layout: the time bar, headers, working hours,
// the selection, the all-day strip, day boxes and the items with their label
// colour, show-time-as bar, images, recurrence mark, times or clocks.

#include <QDateTime>
#include <QIcon>
#include <QList>
#include <QPalette>
#include <QPixmap>

#include "ui/PlannerItem.h"
#include "ui/PlannerLayout.h"

class QPainter;

class PlannerPainter {
 public:
  struct Look {
    QPalette palette;
    QColor background;         // working hours and day boxes; invalid: the default
    QDateTime selectionStart;  // the selected slots or days, [start, end)
    QDateTime selectionEnd;
    bool selectionAllDay = false;  // whole days (strip, week and month views)
    QList<qint64> selectedItems;
    QDate today;
    bool showEndTime = false;  // week and month views
    bool timeAsClocks = false;
    QList<QIcon> images;
    QList<QPixmap> clockIcons;  // 288 pictures, one per five minutes; empty: drawn here
  };

  PlannerPainter(QPainter& painter, const PlannerLayout& layout, const QList<PlannerItem>& items, const Look& look);

  void Paint();

  // The times of an item as the week and month views write them.
  static QString TimeText(const QTime& time);

 private:
  void PaintTimeGrid();
  void PaintTimeBar();
  void PaintColumn(const PlannerLayout::Column& column);
  void PaintHeader(const QRect& rect, const QDate& date, bool longForm);
  void PaintBoxes();
  void PaintBox(const PlannerLayout::DayBox& box);
  void PaintWeekdayNames();
  void PaintItems(bool gridItems);
  void PaintGridItem(const PlannerLayout::PlacedItem& placed, const PlannerItem& item);
  void PaintBarItem(const PlannerLayout::PlacedItem& placed, const PlannerItem& item);
  // Images and the recurrence mark from `x`; returns where the text may start.
  int PaintMarks(const PlannerItem& item, int x, int centerY);
  int PaintTimes(const PlannerItem& item, int x, const QRect& rect);
  void PaintClock(const QRect& rect, const QTime& time);
  void PaintMoreMark(const QRect& rect);
  void PaintContinuation(const QRect& rect, bool before);
  bool IsSelected(qint64 id) const;
  bool SelectionCovers(const QDate& date) const;
  QColor Working() const;
  QColor Closed() const;

  QPainter& painter_;
  const PlannerLayout& layout_;
  const QList<PlannerItem>& items_;
  const Look& look_;
};
