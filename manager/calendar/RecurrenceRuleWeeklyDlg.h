#pragma once
// Weekly pattern page: every N weeks on the checked weekdays.

#include <array>

#include "manager/calendar/RecurrenceRuleDlg.h"

class QCheckBox;
class QLineEdit;

class CRecurrenceRuleWeeklyDlg : public CRecurrenceRuleDlg {
  Q_OBJECT

 public:
  explicit CRecurrenceRuleWeeklyDlg(QWidget* parent = nullptr);

  void SetRule(CRecurrenceRule* rule) override;
  bool UpdateRule(const QDate& start) override;

 private:
  QLineEdit* span_;
  std::array<QCheckBox*, 7> days_{};  // Monday first
};
