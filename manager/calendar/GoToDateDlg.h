#pragma once
// CGoToDateDlg ("Go To Date"): a date and the calendar panel to show it in.
// View types: 0 day, 1 work week, 2 week, 3 month; -1 (no choice) for any
// other value given.

#include <QDate>
#include <QDialog>

class QComboBox;
class QDateEdit;

class CGoToDateDlg : public QDialog {
  Q_OBJECT

 public:
  CGoToDateDlg(const QDate& date, int viewType, Qt::DayOfWeek firstDayOfWeek, QWidget* parent = nullptr);

  QDate GetDate() const { return date_; }
  int GetViewType() const { return viewType_; }

  static int ViewTypeOrNone(int viewType);

 public slots:
  void accept() override;

 private:
  QDate date_;
  int viewType_;
  QDateEdit* dateEdit_;
  QComboBox* showIn_;
};
