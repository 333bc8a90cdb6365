/*
 * Wraps a month picker and passes its day selections on as DateRangeSelected; ApplyOptions and
 * ShowDays bring the options record and the calendar's current days back into the picker.
 */
#include "manager/calendar/CalendarBar.h"

#include <QLocale>
#include <QVBoxLayout>

#include "manager/calendar/PlannerOptions.h"
#include "ui/MultiDayCalendar.h"

CCalendarBar::CCalendarBar(QWidget* parent) : QWidget(parent), picker_(new MultiDayCalendar(this)) {
  picker_->setObjectName("MonthPicker");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->addWidget(picker_);
  layout->addStretch(1);
  // Wide enough for the weekday names and the week numbers.
  setMinimumWidth(picker_->sizeHint().width() + 2 * 10);
  connect(picker_, &MultiDayCalendar::DaysSelected, this, &CCalendarBar::DateRangeSelected);
}

Qt::DayOfWeek CCalendarBar::FirstDayOf(int stored) {
  // Qt numbers Monday 1 to Sunday 7, so a stored 3 is Wednesday as it stands and 0 alone needs
  // mapping. Values outside 0 to 6 take the locale's day.
  if (stored < 0 || stored > 6) return QLocale().firstDayOfWeek();
  return stored == 0 ? Qt::Sunday : Qt::DayOfWeek(stored);
}

void CCalendarBar::ApplyOptions(const CPlannerOptions& options) {
  const Qt::DayOfWeek first = FirstDayOf(options.FirstDayOfWeek);
  if (picker_->firstDayOfWeek() != first) picker_->setFirstDayOfWeek(first);
  picker_->setVerticalHeaderFormat(options.WeekNumbers ? QCalendarWidget::ISOWeekNumbers
                                                       : QCalendarWidget::NoVerticalHeader);
}

void CCalendarBar::ShowDays(const QDate& first, const QDate& last) { picker_->SelectDays(first, last); }
