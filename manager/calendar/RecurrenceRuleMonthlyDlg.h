#pragma once
// Monthly pattern page: a day of the month every N months, or "the first
// Monday" (and the like) every N months.

#include "manager/calendar/RecurrenceRuleDlg.h"

class CRecurrenceRuleMonthlyDlg : public CRecurrenceRuleDlg {
  Q_OBJECT

 public:
  explicit CRecurrenceRuleMonthlyDlg(QWidget* parent = nullptr);

  // A day above 28 is accepted after telling the user where it falls.
  bool UpdateRule(const QDate& start) override;

 protected:
  void ShowRule(const CRecurrenceRule& rule) override;

 private:
  QRadioButton* byDay_;
  QLineEdit* day_;
  QLineEdit* daySpan_;
  QRadioButton* byDayType_;
  QComboBox* ordinal_;
  QComboBox* dayType_;
  QLineEdit* dayTypeSpan_;
};
