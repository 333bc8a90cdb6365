/*
 * Lets the user choose between a day interval and every weekday, and writes the choice to the rule
 * as Span and Type.
 */
#include "manager/calendar/RecurrenceRuleDailyDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

CRecurrenceRuleDailyDlg::CRecurrenceRuleDailyDlg(QWidget* parent) : CRecurrenceRuleDlg(parent) {
  every_ = Radio("E&very", "every");
  span_ = Number("span");
  AddRow(every_, {span_, Caption("day(s)")});
  everyWeekday_ = Radio("Every wee&kday", "everyWeekday");
  AddRow(everyWeekday_, {});
  // Typing a number means "every N days".
  connect(span_, &QLineEdit::textEdited, this, [this] {
    // The rows are made with AddRow, not AddChoice, so the field stays enabled and can be typed in
    // while the other radio is checked. textEdited is not emitted for setText, so showing a rule
    // does not switch the choice.
    if (!every_->isChecked()) every_->setChecked(true);
  });
}

void CRecurrenceRuleDailyDlg::ShowRule(const CRecurrenceRule& rule) {
  ShowNumber(span_, rule.Span);
  (rule.Type == 1 ? everyWeekday_ : every_)->setChecked(true);
}

bool CRecurrenceRuleDailyDlg::UpdateRule(const QDate&) {
  const std::optional<unsigned> span = ReadSpan(span_);
  if (!span) return false;
  rule_->Span = *span;
  rule_->Type = everyWeekday_->isChecked() ? 1 : 0;
  return true;
}
