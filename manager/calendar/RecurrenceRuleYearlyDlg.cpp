#include "manager/calendar/RecurrenceRuleYearlyDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "manager/calendar/RecurrenceChoices.h"

namespace {

QComboBox* List(QWidget* parent, const char* name, const QStringList& entries) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  list->addItems(entries);
  return list;
}

}  // namespace

CRecurrenceRuleYearlyDlg::CRecurrenceRuleYearlyDlg(QWidget* parent) : CRecurrenceRuleDlg(parent) {
  byDate_ = new QRadioButton("E&very", this);
  byDate_->setObjectName("byDate");
  dayMonth_ = List(this, "dayMonth", CRecurrenceChoices::MonthNames());
  day_ = NumberField(this, "day");
  byDayType_ = new QRadioButton("Th&e", this);
  byDayType_->setObjectName("byDayType");
  ordinal_ = List(this, "ordinal", CRecurrenceChoices::Ordinals());
  dayType_ = List(this, "dayType", CRecurrenceChoices::DayTypes());
  dayTypeMonth_ = List(this, "dayTypeMonth", CRecurrenceChoices::MonthNames());
  auto* of = new QLabel("of", this);

  auto* grid = new QGridLayout(this);
  auto* dateLine = new QHBoxLayout;
  dateLine->addWidget(dayMonth_);
  dateLine->addWidget(day_);
  dateLine->addStretch(1);
  auto* dayTypeLine = new QHBoxLayout;
  for (QWidget* part : QList<QWidget*>{ordinal_, dayType_, of, dayTypeMonth_}) dayTypeLine->addWidget(part);
  dayTypeLine->addStretch(1);
  grid->addWidget(byDate_, 0, 0);
  grid->addLayout(dateLine, 0, 1);
  grid->addWidget(byDayType_, 1, 0);
  grid->addLayout(dayTypeLine, 1, 1);
  grid->setRowStretch(2, 1);
  dateRow_ = {dayMonth_, day_};
  dayTypeRow_ = {ordinal_, dayType_, of, dayTypeMonth_};
  connect(byDate_, &QRadioButton::clicked, this, &CRecurrenceRuleYearlyDlg::EnableByChoice);
  connect(byDayType_, &QRadioButton::clicked, this, &CRecurrenceRuleYearlyDlg::EnableByChoice);
}

void CRecurrenceRuleYearlyDlg::EnableByChoice() {
  for (QWidget* part : dateRow_) part->setEnabled(byDate_->isChecked());
  for (QWidget* part : dayTypeRow_) part->setEnabled(byDayType_->isChecked());
}

void CRecurrenceRuleYearlyDlg::SetRule(CRecurrenceRule* rule) {
  rule_ = rule;
  ShowNumber(day_, rule->Day);
  dayMonth_->setCurrentIndex(rule->DayMonth - 1);
  ordinal_->setCurrentIndex(rule->DayTypeDay);
  dayType_->setCurrentIndex(rule->DayTypeWeekDay);
  dayTypeMonth_->setCurrentIndex(rule->DayTypeMonth - 1);
  (rule->Type == 0 ? byDate_ : byDayType_)->setChecked(true);
  EnableByChoice();
}

bool CRecurrenceRuleYearlyDlg::UpdateRule(const QDate& start) {
  if (byDate_->isChecked()) {
    const std::optional<int> day = ReadNumber(day_, 1, 31);
    const int month = dayMonth_->currentIndex() + 1;
    if (!day || month < 1) return false;
    if (start.isValid() && *day > QDate(start.year(), month, 1).daysInMonth()) return false;
    rule_->Type = 0;
    rule_->DayMonth = month;
    rule_->Day = *day;
  } else if (byDayType_->isChecked()) {
    rule_->Type = 1;
    rule_->DayTypeDay = ordinal_->currentIndex();
    rule_->DayTypeWeekDay = dayType_->currentIndex();
    rule_->DayTypeMonth = dayTypeMonth_->currentIndex() + 1;
  }
  return true;
}
