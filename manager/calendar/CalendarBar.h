#pragma once
// The "Calendar" bar beside the calendar page: a month picker in which the
// user selects the days the calendar shows.

#include <QWidget>

class CPlannerOptions;
class MultiDayCalendar;

class CCalendarBar : public QWidget {
  Q_OBJECT

 public:
  explicit CCalendarBar(QWidget* parent = nullptr);

  // First day of week and week numbers from the record.
  void ApplyOptions(const CPlannerOptions& options);
  // Shows the days the calendar shows, without reporting them.
  void ShowDays(const QDate& first, const QDate& last);
  MultiDayCalendar* Picker() const { return picker_; }
  // The record's first day of week: -1 the system's, else 0 Sunday to 6 Saturday.
  static Qt::DayOfWeek FirstDayOf(int stored);

 signals:
  // The user selected the days [first, last].
  void DateRangeSelected(const QDate& first, const QDate& last);

 private:
  MultiDayCalendar* picker_;
};
