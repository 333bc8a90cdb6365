#pragma once
// Daily pattern page: every N days, or every weekday.

#include "manager/calendar/RecurrenceRuleDlg.h"

class QLineEdit;
class QRadioButton;

class CRecurrenceRuleDailyDlg : public CRecurrenceRuleDlg {
  Q_OBJECT

 public:
  explicit CRecurrenceRuleDailyDlg(QWidget* parent = nullptr);

  void SetRule(CRecurrenceRule* rule) override;
  bool UpdateRule(const QDate& start) override;

 private:
  QRadioButton* every_;
  QLineEdit* span_;
  QRadioButton* everyWeekday_;
};
