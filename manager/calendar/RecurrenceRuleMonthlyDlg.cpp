/*
 * Offers a fixed day of the month or an ordinal day of a type, each with its own month interval.
 * ShowRule fills both lines whatever the rule's type, while UpdateRule reads only the line of the
 * checked radio and leaves the other line's fields in the rule as they were.
 */
#include "manager/calendar/RecurrenceRuleMonthlyDlg.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>

#include "manager/calendar/RecurrenceChoices.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"

CRecurrenceRuleMonthlyDlg::CRecurrenceRuleMonthlyDlg(QWidget* parent) : CRecurrenceRuleDlg(parent) {
  byDay_ = Radio("D&ay", "byDay");
  day_ = Number("day");
  daySpan_ = Number("daySpan");
  AddChoice(byDay_, {day_, Caption("of every"), daySpan_, Caption("month(s)")});
  byDayType_ = Radio("Th&e", "byDayType");
  // List positions are stored in the rule as they are, so the entries of both lists must keep the
  // order of the Ordinal and DayType values.
  ordinal_ = List("ordinal", CRecurrenceChoices::Ordinals());
  dayType_ = List("dayType", CRecurrenceChoices::DayTypes());
  dayTypeSpan_ = Number("dayTypeSpan");
  AddChoice(byDayType_, {ordinal_, dayType_, Caption("of every"), dayTypeSpan_, Caption("month(s)")});
}

void CRecurrenceRuleMonthlyDlg::ShowRule(const CRecurrenceRule& rule) {
  ShowNumber(day_, rule.Day);
  ShowNumber(daySpan_, rule.DaySpan);
  ordinal_->setCurrentIndex(rule.DayTypeDay);
  dayType_->setCurrentIndex(rule.DayTypeWeekDay);
  ShowNumber(dayTypeSpan_, rule.DayTypeSpan);
  (rule.Type == 0 ? byDay_ : byDayType_)->setChecked(true);
}

bool CRecurrenceRuleMonthlyDlg::UpdateRule(const QDate&) {
  if (byDay_->isChecked()) {
    const std::optional<int> day = ReadNumber(day_, 1, 31);
    const std::optional<unsigned> span = ReadSpan(daySpan_);
    if (!day || !span) return false;
    // Only a notice: days 29 to 31 are still accepted, and ClampedDay moves them to the last day
    // of shorter months.
    if (*day > 28)
      QMessageBox::warning(window(), QString::fromStdString(LoadResString(str::kAppTitle)),
                           QString::asprintf(LoadResString(str::kFewerDaysInMonth).c_str(), *day));
    rule_->Type = 0;
    rule_->Day = *day;
    rule_->DaySpan = *span;
  } else if (byDayType_->isChecked()) {
    const std::optional<unsigned> span = ReadSpan(dayTypeSpan_);
    // A combo box with nothing selected has index -1, which must not reach the rule.
    if (!span || ordinal_->currentIndex() < 0 || dayType_->currentIndex() < 0) return false;
    rule_->Type = 1;
    rule_->DayTypeDay = ordinal_->currentIndex();
    rule_->DayTypeWeekDay = dayType_->currentIndex();
    rule_->DayTypeSpan = *span;
  }
  return true;
}
