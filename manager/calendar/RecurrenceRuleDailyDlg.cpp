#include "manager/calendar/RecurrenceRuleDailyDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

CRecurrenceRuleDailyDlg::CRecurrenceRuleDailyDlg(QWidget* parent) : CRecurrenceRuleDlg(parent) {
  every_ = new QRadioButton("E&very", this);
  every_->setObjectName("every");
  span_ = NumberField(this, "span");
  everyWeekday_ = new QRadioButton("Every wee&kday", this);
  everyWeekday_->setObjectName("everyWeekday");
  auto* grid = new QGridLayout(this);
  grid->addWidget(every_, 0, 0);
  grid->addWidget(span_, 0, 1);
  grid->addWidget(new QLabel("day(s)", this), 0, 2);
  grid->addWidget(everyWeekday_, 1, 0, 1, 3);
  grid->setColumnStretch(3, 1);
  grid->setRowStretch(2, 1);
  // Typing a number means "every N days".
  connect(span_, &QLineEdit::textEdited, this, [this] {
    if (!every_->isChecked()) every_->setChecked(true);
  });
}

void CRecurrenceRuleDailyDlg::SetRule(CRecurrenceRule* rule) {
  rule_ = rule;
  ShowNumber(span_, rule->Span);
  (rule->Type == 1 ? everyWeekday_ : every_)->setChecked(true);
}

bool CRecurrenceRuleDailyDlg::UpdateRule(const QDate&) {
  const std::optional<int> span = ReadNumber(span_, 1, CRecurrenceRule::kMaxSpan);
  if (!span) return false;
  rule_->Span = unsigned(*span);
  rule_->Type = everyWeekday_->isChecked() ? 1 : 0;
  return true;
}
