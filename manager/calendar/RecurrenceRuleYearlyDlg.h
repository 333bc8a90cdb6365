#pragma once
// Yearly pattern page: a date every year, or "the last Friday of November"
// (and the like) every year.

#include "manager/calendar/RecurrenceRuleDlg.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

class CRecurrenceRuleYearlyDlg : public CRecurrenceRuleDlg {
  Q_OBJECT

 public:
  explicit CRecurrenceRuleYearlyDlg(QWidget* parent = nullptr);

  void SetRule(CRecurrenceRule* rule) override;
  // With a start day, a date beyond its month's length in the start's year
  // (February 29 in a common year) is not valid.
  bool UpdateRule(const QDate& start) override;

 private:
  void EnableByChoice();

  QRadioButton* byDate_;
  QComboBox* dayMonth_;
  QLineEdit* day_;
  QRadioButton* byDayType_;
  QComboBox* ordinal_;
  QComboBox* dayType_;
  QComboBox* dayTypeMonth_;
  QList<QWidget*> dateRow_;
  QList<QWidget*> dayTypeRow_;
};
