/*
 * Builds the weekly page and carries its values between the widgets and the rule. Position, name
 * and bit number agree for each weekday: box 0 shows the first name and stands for bit 0. ShowRule
 * ticks boxes from those bits and UpdateRule gathers them again, so Monday and Wednesday give 1 +
 * 4 = 5.
 */
#include "manager/calendar/RecurrenceRuleWeeklyDlg.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "manager/calendar/RecurrenceChoices.h"

CRecurrenceRuleWeeklyDlg::CRecurrenceRuleWeeklyDlg(QWidget* parent) : CRecurrenceRuleDlg(parent) {
  QLabel* recur = Caption("Re&cur every");
  span_ = Number("span");
  recur->setBuddy(span_);
  AddRow(nullptr, {recur, span_, Caption("week(s) on:")});
  const QStringList names = CRecurrenceChoices::WeekdayNames();
  QList<QWidget*> boxes;
  for (int day = 0; day < 7; ++day) {
    // Changing the order of the names alone would shift the meaning of masks already stored.
    days_[day] = new QCheckBox(names[day], this);
    days_[day]->setObjectName(QString("day%1").arg(day));
    boxes << days_[day];
  }
  AddCells(boxes, 4);
}

void CRecurrenceRuleWeeklyDlg::ShowRule(const CRecurrenceRule& rule) {
  ShowNumber(span_, rule.Span);
  for (int day = 0; day < 7; ++day) days_[day]->setChecked(rule.Days & (1u << day));
}

bool CRecurrenceRuleWeeklyDlg::UpdateRule(const QDate&) {
  const std::optional<unsigned> span = ReadSpan(span_);
  if (!span) return false;
  rule_->Span = *span;
  unsigned mask = 0;
  for (int day = 0; day < 7; ++day)
    if (days_[day]->isChecked()) mask |= 1u << day;
  if (mask == 0) return false;
  rule_->Days = mask;
  return true;
}
