#pragma once
// Daily pattern page: every N days, or every weekday.

#include "manager/calendar/RecurrenceRuleDlg.h"

class CRecurrenceRuleDailyDlg : public CRecurrenceRuleDlg {
  Q_OBJECT

 public:
  explicit CRecurrenceRuleDailyDlg(QWidget* parent = nullptr);

  bool UpdateRule(const QDate& start) override;

 protected:
  void ShowRule(const CRecurrenceRule& rule) override;

 private:
  QRadioButton* every_;
  QLineEdit* span_;
  QRadioButton* everyWeekday_;
};
