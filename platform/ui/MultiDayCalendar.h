#pragma once
// A month picker that selects a run of days: a click selects one day, a
// shift-click (or shift and the arrow keys) extends the run from the day
// clicked first, up to a set number of days. QCalendarWidget alone selects
// one day only.

#include <QCalendarWidget>

class MultiDayCalendar : public QCalendarWidget {
  Q_OBJECT

 public:
  explicit MultiDayCalendar(QWidget* parent = nullptr);

  // The longest run the user can select; a longer one keeps its last days.
  void SetMaxDays(int days) { maxDays_ = days; }
  // Selects [first, last] without reporting it.
  void SelectDays(const QDate& first, const QDate& last);
  QDate FirstSelected() const { return first_; }
  QDate LastSelected() const { return last_; }
  QList<QDate> SelectedDays() const;

 signals:
  // The user selected the days [first, last].
  void DaysSelected(const QDate& first, const QDate& last);

 protected:
  void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;
  // Notes whether shift was held on the click or key that chooses a day.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnChosen(const QDate& date);

  int maxDays_ = 42;
  QDate anchor_;
  QDate first_;
  QDate last_;
  bool settingRange_ = false;
  bool extending_ = false;
};
