#pragma once
// The calendar's "Properties" bar: the planner options record in a property
// grid. A change in the grid goes into the record at once and is announced;
// UpdateProperties shows the record again after the calendar changed it.

#include <QWidget>

class CPlannerOptions;
class PropertyGrid;

class CPlannerOptionsBar : public QWidget {
  Q_OBJECT

 public:
  // The grid's property numbers.
  enum Property {
    kView = 0,
    kBackColor = 1,
    kImages = 2,
    kClockIcons = 3,
    kToolTips = 4,
    kFirstDay = 5,
    kTimeScale = 6,
    kStartTime = 7,
    kEndTime = 8,
    kWeekEndTime = 9,
    kWeekClocks = 10,
    kMonthEndTime = 11,
    kMonthClocks = 12,
    kCompressWeekend = 13,
    kGradientFill = 14,
    kWeekNumbers = 15,
  };

  explicit CPlannerOptionsBar(CPlannerOptions& options, QWidget* parent = nullptr);

  // Shows the record's view, colour, images, clock icons, tooltips, time
  // scale and the week and month checks (the work week and calendar groups
  // change only here, so they are left as they are).
  void UpdateProperties();
  PropertyGrid* Grid() const { return grid_; }

  // The colours the background list offers; the first, invalid, is the default.
  static QList<QColor> BackgroundColours();

 signals:
  // The record changed through the grid.
  void OptionsChanged();

 private:
  void Build();
  void ShowAll();
  // False when a working hour was refused (the grid shows the old one again).
  bool Store(int property);

  CPlannerOptions& options_;
  PropertyGrid* grid_;
};
