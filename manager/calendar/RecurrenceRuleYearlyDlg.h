#pragma once
// Yearly pattern page: a date every year, or "the last Friday of November"
// (and the like) every year.

#include "manager/calendar/RecurrenceRuleDlg.h"

class CRecurrenceRuleYearlyDlg : public CRecurrenceRuleDlg {
  Q_OBJECT

 public:
  explicit CRecurrenceRuleYearlyDlg(QWidget* parent = nullptr);

  // With a start day, a date beyond its month's length in the start's year
  // (February 29 in a common year) is not valid.
  bool UpdateRule(const QDate& start) override;

 protected:
  void ShowRule(const CRecurrenceRule& rule) override;

 private:
  QRadioButton* byDate_;
  QComboBox* dayMonth_;
  QLineEdit* day_;
  QRadioButton* byDayType_;
  QComboBox* ordinal_;
  QComboBox* dayType_;
  QComboBox* dayTypeMonth_;
};
