#include "manager/calendar/RecurrenceRuleWeeklyDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "manager/calendar/RecurrenceChoices.h"

CRecurrenceRuleWeeklyDlg::CRecurrenceRuleWeeklyDlg(QWidget* parent) : CRecurrenceRuleDlg(parent) {
  auto* recur = new QLabel("Re&cur every", this);
  span_ = NumberField(this, "span");
  recur->setBuddy(span_);
  auto* grid = new QGridLayout(this);
  auto* spanRow = new QHBoxLayout;
  spanRow->addWidget(recur);
  spanRow->addWidget(span_);
  spanRow->addWidget(new QLabel("week(s) on:", this));
  spanRow->addStretch(1);
  grid->addLayout(spanRow, 0, 0, 1, 4);
  const QStringList names = CRecurrenceChoices::WeekdayNames();
  for (int day = 0; day < 7; ++day) {
    days_[day] = new QCheckBox(names[day], this);
    days_[day]->setObjectName(QString("day%1").arg(day));
    grid->addWidget(days_[day], 1 + day / 4, day % 4);
  }
  grid->setRowStretch(3, 1);
}

void CRecurrenceRuleWeeklyDlg::SetRule(CRecurrenceRule* rule) {
  rule_ = rule;
  ShowNumber(span_, rule->Span);
  for (int day = 0; day < 7; ++day) days_[day]->setChecked(rule->Days & (1u << day));
}

bool CRecurrenceRuleWeeklyDlg::UpdateRule(const QDate&) {
  const std::optional<int> span = ReadNumber(span_, 1, CRecurrenceRule::kMaxSpan);
  if (!span) return false;
  rule_->Span = unsigned(*span);
  unsigned mask = 0;
  for (int day = 0; day < 7; ++day)
    if (days_[day]->isChecked()) mask |= 1u << day;
  if (mask == 0) return false;
  rule_->Days = mask;
  return true;
}
