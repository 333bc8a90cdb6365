#pragma once
// Where everything of a planner view lies for one size, scroll position and
// set of items: day columns and the time grid of the day views, day boxes of
// the week and month views, and every item's rectangle. Hit testing and the
// slot and day rectangles work from it. Plain geometry: no widget.

#include <QDate>
#include <QFont>
#include <QList>
#include <QRect>
#include <QSize>

#include "ui/PlannerHit.h"
#include "ui/PlannerItem.h"

class PlannerLayout {
 public:
  struct Options {
    PlannerViewType view = PlannerViewType::Day;
    QList<QDate> days;       // the days shown, in order (month: every day of the weeks shown)
    QDate focusMonth;        // month view: days of other months are dimmed; null: none are
    int timeScale = 30;      // minutes per slot
    int workFirst = 9 * 60;  // working hours as minutes of the day
    int workLast = 18 * 60;
    bool compressWeekend = false;  // month view: Saturday and Sunday share a column
    QFont font;
    QSize size;      // the viewport
    int scroll = 0;  // how far the time grid is scrolled up
  };

  // A day of the day and work week views.
  struct Column {
    QDate date;
    QRect header;
    QRect allDay;
    QRect grid;  // the whole day's grid, scrolled (mostly outside the viewport)
  };

  // A day of the week and month views.
  struct DayBox {
    QDate date;
    QRect rect;
    QRect caption;
    QRect body;
    QRect more;  // the more mark; null when every item is shown
    int hiddenItems = 0;
  };

  enum class Place { Grid, Strip, Row };

  struct PlacedItem {
    int index = 0;  // into the items given to Build
    qint64 id = 0;
    Place place = Place::Grid;
    QRect rect;
    QDate day;  // the first day the rectangle covers
    bool continuesBefore = false;
    bool continuesAfter = false;
    // Grid: the item's exact start and end, where the show-time-as bar runs.
    int busyTop = 0;
    int busyBottom = 0;
  };

  void Build(const Options& options, const QList<PlannerItem>& items);

  const Options& options() const { return options_; }
  bool IsTimeGrid() const;

  PlannerHit HitTest(const QPoint& point) const;
  // The day and, in the time grid, the slot under a point as if no item were
  // there, the point first pulled into the region of the given kind (the
  // time grid, else the strip or the day boxes): where a drag has reached.
  PlannerHit PositionAt(const QPoint& point, bool timeGrid) const;

  // Rectangles in viewport coordinates; null when the day is not shown.
  QRect SlotRect(const QDateTime& slotStart) const;
  QRect HeaderRect(const QDate& date) const;
  QRect AllDayRect(const QDate& date) const;
  QRect DayRect(const QDate& date) const;  // box or cell; the day's visible grid in the day views
  QRect MoreRect(const QDate& date) const;
  QList<QRect> ItemRects(qint64 id) const;

  const QList<Column>& columns() const { return columns_; }
  const QList<DayBox>& boxes() const { return boxes_; }
  const QList<PlacedItem>& placed() const { return placed_; }
  QRect TimeBar() const { return timeBar_; }            // its visible part
  QRect GridViewport() const { return gridViewport_; }  // the visible part of the time grid, time bar excluded
  QRect WeekdayNames() const { return weekdayNames_; }  // month view
  int SlotHeight() const { return slotHeight_; }
  int RowHeight() const { return rowHeight_; }
  int GridHeight() const;  // the whole day's grid
  int YOfMinute(int minute) const;

  // The first day of the week holding `date`.
  static QDate WeekStart(const QDate& date, Qt::DayOfWeek firstDay);
  // A larger font for the hours of the time bar.
  static QFont HourFont(const QFont& font);

 private:
  void BuildTimeGrid(const QList<PlannerItem>& items);
  void PlaceGridColumn(const QList<PlannerItem>& items, const QList<int>& indexes, const Column& column);
  int PlaceStrip(const QList<PlannerItem>& items, int top);
  void BuildWeekBoxes();
  void BuildMonthCells();
  void PlaceBoxItems(const QList<PlannerItem>& items);
  void PlaceBoxRow(const QList<PlannerItem>& items, int firstBox, int count);
  int DayIndex(const QDate& date) const;
  int ColumnAtX(int x) const;
  int BoxAt(const QPoint& point) const;
  int MinuteAtY(int y) const;
  PlannerHit SlotHit(int column, int y) const;
  PlannerHit DayHit(PlannerArea area, const QDate& date) const;
  PlannerItemPart PartAt(const PlacedItem& item, const QPoint& point) const;

  Options options_;
  QList<Column> columns_;
  QList<DayBox> boxes_;
  QList<PlacedItem> placed_;
  QRect timeBar_;
  QRect gridViewport_;
  QRect weekdayNames_;
  int lineHeight_ = 0;
  int rowHeight_ = 0;
  int slotHeight_ = 0;
  int gridTop_ = 0;
};
