#pragma once
// CReportDateDlg ("Select Date"): the date range of a statistics report and
// "Any Date" for no range. The dialog starts from the range and check last
// confirmed (today for a date never stored) and stores them on OK, as whole
// day numbers of the OLE calendar.

#include <QDate>
#include <QDialog>

#include "com/Types.h"

class QCheckBox;
class QDateEdit;

class CReportDateDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CReportDateDlg(QWidget* parent = nullptr);

  QDate DateFrom() const;
  QDate DateTo() const;
  bool AnyDate() const;

  // Day numbers of the OLE calendar (day 0 is 30 December 1899); 0 and
  // below stand for today.
  static DWORD DayNumber(const QDate& date);
  static QDate DateOfDay(DWORD day);

 public slots:
  void accept() override;

 private:
  QDateEdit* NewDateEdit(const char* valueName, const char* name);

  QDateEdit* from_;
  QDateEdit* to_;
  QCheckBox* any_;
};
