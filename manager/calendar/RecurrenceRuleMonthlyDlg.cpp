#include "manager/calendar/RecurrenceRuleMonthlyDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>

#include "manager/calendar/RecurrenceChoices.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"

CRecurrenceRuleMonthlyDlg::CRecurrenceRuleMonthlyDlg(QWidget* parent) : CRecurrenceRuleDlg(parent) {
  byDay_ = new QRadioButton("D&ay", this);
  byDay_->setObjectName("byDay");
  day_ = NumberField(this, "day");
  daySpan_ = NumberField(this, "daySpan");
  byDayType_ = new QRadioButton("Th&e", this);
  byDayType_->setObjectName("byDayType");
  ordinal_ = new QComboBox(this);
  ordinal_->setObjectName("ordinal");
  ordinal_->addItems(CRecurrenceChoices::Ordinals());
  dayType_ = new QComboBox(this);
  dayType_->setObjectName("dayType");
  dayType_->addItems(CRecurrenceChoices::DayTypes());
  dayTypeSpan_ = NumberField(this, "dayTypeSpan");

  auto* ofEvery1 = new QLabel("of every", this);
  auto* months1 = new QLabel("month(s)", this);
  auto* ofEvery2 = new QLabel("of every", this);
  auto* months2 = new QLabel("month(s)", this);
  auto* grid = new QGridLayout(this);
  auto* dayLine = new QHBoxLayout;
  for (QWidget* part : QList<QWidget*>{day_, ofEvery1, daySpan_, months1}) dayLine->addWidget(part);
  dayLine->addStretch(1);
  auto* dayTypeLine = new QHBoxLayout;
  for (QWidget* part : QList<QWidget*>{ordinal_, dayType_, ofEvery2, dayTypeSpan_, months2})
    dayTypeLine->addWidget(part);
  dayTypeLine->addStretch(1);
  grid->addWidget(byDay_, 0, 0);
  grid->addLayout(dayLine, 0, 1);
  grid->addWidget(byDayType_, 1, 0);
  grid->addLayout(dayTypeLine, 1, 1);
  grid->setRowStretch(2, 1);
  dayRow_ = {day_, ofEvery1, daySpan_, months1};
  dayTypeRow_ = {ordinal_, dayType_, ofEvery2, dayTypeSpan_, months2};
  connect(byDay_, &QRadioButton::clicked, this, &CRecurrenceRuleMonthlyDlg::EnableByChoice);
  connect(byDayType_, &QRadioButton::clicked, this, &CRecurrenceRuleMonthlyDlg::EnableByChoice);
}

void CRecurrenceRuleMonthlyDlg::EnableByChoice() {
  for (QWidget* part : dayRow_) part->setEnabled(byDay_->isChecked());
  for (QWidget* part : dayTypeRow_) part->setEnabled(byDayType_->isChecked());
}

void CRecurrenceRuleMonthlyDlg::SetRule(CRecurrenceRule* rule) {
  rule_ = rule;
  ShowNumber(day_, rule->Day);
  ShowNumber(daySpan_, rule->DaySpan);
  ordinal_->setCurrentIndex(rule->DayTypeDay);
  dayType_->setCurrentIndex(rule->DayTypeWeekDay);
  ShowNumber(dayTypeSpan_, rule->DayTypeSpan);
  (rule->Type == 0 ? byDay_ : byDayType_)->setChecked(true);
  EnableByChoice();
}

bool CRecurrenceRuleMonthlyDlg::UpdateRule(const QDate&) {
  if (byDay_->isChecked()) {
    const std::optional<int> day = ReadNumber(day_, 1, 31);
    const std::optional<int> span = ReadNumber(daySpan_, 1, CRecurrenceRule::kMaxSpan);
    if (!day || !span) return false;
    if (*day > 28)
      QMessageBox::warning(window(), QString::fromStdString(LoadResString(str::kAppTitle)),
                           QString::asprintf(LoadResString(str::kFewerDaysInMonth).c_str(), *day));
    rule_->Type = 0;
    rule_->Day = *day;
    rule_->DaySpan = unsigned(*span);
  } else if (byDayType_->isChecked()) {
    const std::optional<int> span = ReadNumber(dayTypeSpan_, 1, CRecurrenceRule::kMaxSpan);
    if (!span || ordinal_->currentIndex() < 0 || dayType_->currentIndex() < 0) return false;
    rule_->Type = 1;
    rule_->DayTypeDay = ordinal_->currentIndex();
    rule_->DayTypeWeekDay = dayType_->currentIndex();
    rule_->DayTypeSpan = unsigned(*span);
  }
  return true;
}
