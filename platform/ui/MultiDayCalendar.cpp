/*
 * Turns the single selected date of QCalendarWidget into a run of days around a remembered anchor.
 * The event filter records shift before the day view handles a click or key; the date change that
 * follows reaches OnChosen, which restarts or extends the run, repaints and reports it. SelectDays
 * sets the run from code without a report, and paintCell draws whatever lies between the two ends.
 */
#include "ui/MultiDayCalendar.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

MultiDayCalendar::MultiDayCalendar(QWidget* parent) : QCalendarWidget(parent) {
  setGridVisible(false);
  setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
  anchor_ = first_ = last_ = selectedDate();
  // The days are a table view inside the calendar; its clicks and keys tell
  // whether shift was held.
  if (auto* days = findChild<QAbstractItemView*>()) {
    days->installEventFilter(this);
    days->viewport()->installEventFilter(this);
  }
  connect(this, &QCalendarWidget::selectionChanged, this, [this] {
    // SelectDays also changes the selected date; without this test its run would shrink to one day
    // and be reported as the user's choice.
    if (!settingRange_) OnChosen(selectedDate());
  });
}

void MultiDayCalendar::SelectDays(const QDate& first, const QDate& last) {
  if (!first.isValid() || !last.isValid()) return;
  anchor_ = first_ = std::min(first, last);
  last_ = std::max(first, last);
  settingRange_ = true;
  setSelectedDate(first_);
  settingRange_ = false;
  // A run of weeks may start in the month before: show the month most of it lies in.
  const QDate middle = first_.addDays(first_.daysTo(last_) / 2);
  setCurrentPage(middle.year(), middle.month());
  updateCells();
}

QList<QDate> MultiDayCalendar::SelectedDays() const {
  QList<QDate> days;
  for (QDate day = first_; day.isValid() && day <= last_; day = day.addDays(1)) days << day;
  return days;
}

void MultiDayCalendar::OnChosen(const QDate& date) {
  if (extending_ && anchor_.isValid()) {
    first_ = std::min(anchor_, date);
    last_ = std::max(anchor_, date);
    // Too long a run keeps the days nearest the one just chosen.
    if (first_.daysTo(last_) + 1 > maxDays_) {
      if (date > anchor_) {
        // Counting both ends, a limit of 42 with the anchor on day 1 and day 50 chosen gives days
        // 9 to 50. The anchor stays put though it is outside the run, so the next shift-click
        // measures from day 1 again.
        first_ = last_.addDays(1 - maxDays_);
      } else {
        last_ = first_.addDays(maxDays_ - 1);
      }
    }
  } else {
    anchor_ = first_ = last_ = date;
  }
  updateCells();
  emit DaysSelected(first_, last_);
}

void MultiDayCalendar::paintCell(QPainter* painter, const QRect& rect, QDate date) const {
  if (date < first_ || date > last_ || date == selectedDate()) {
    QCalendarWidget::paintCell(painter, rect, date);
    return;
  }
  painter->save();
  painter->fillRect(rect, palette().color(QPalette::Highlight));
  painter->setPen(palette().color(QPalette::HighlightedText));
  painter->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
  painter->restore();
}

bool MultiDayCalendar::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::KeyPress:
      extending_ = static_cast<QInputEvent*>(event)->modifiers() & Qt::ShiftModifier;
      break;
    default:
      break;
  }
  return QCalendarWidget::eventFilter(watched, event);
}
