#pragma once
// Weekly pattern page: every N weeks on the checked weekdays.

#include <array>

#include "manager/calendar/RecurrenceRuleDlg.h"

class QCheckBox;

class CRecurrenceRuleWeeklyDlg : public CRecurrenceRuleDlg {
  Q_OBJECT

 public:
  explicit CRecurrenceRuleWeeklyDlg(QWidget* parent = nullptr);

  // No day checked is not valid.
  bool UpdateRule(const QDate& start) override;

 protected:
  void ShowRule(const CRecurrenceRule& rule) override;

 private:
  QLineEdit* span_;
  std::array<QCheckBox*, 7> days_{};  // Monday first
};
