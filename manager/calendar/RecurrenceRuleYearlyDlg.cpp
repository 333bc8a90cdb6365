/*
 * Builds the yearly page with its two radio choices and moves their values to and from the rule.
 * ShowRule fills both choices whatever the type, then checks the one in force. UpdateRule writes
 * the fields of the checked choice and leaves the other's untouched. Ordinals and day types are
 * stored as list rows, months as row + 1.
 */
#include "manager/calendar/RecurrenceRuleYearlyDlg.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "manager/calendar/RecurrenceChoices.h"

CRecurrenceRuleYearlyDlg::CRecurrenceRuleYearlyDlg(QWidget* parent) : CRecurrenceRuleDlg(parent) {
  byDate_ = Radio("E&very", "byDate");
  dayMonth_ = List("dayMonth", CRecurrenceChoices::MonthNames());
  day_ = Number("day");
  AddChoice(byDate_, {dayMonth_, day_});
  byDayType_ = Radio("Th&e", "byDayType");
  ordinal_ = List("ordinal", CRecurrenceChoices::Ordinals());
  dayType_ = List("dayType", CRecurrenceChoices::DayTypes());
  dayTypeMonth_ = List("dayTypeMonth", CRecurrenceChoices::MonthNames());
  AddChoice(byDayType_, {ordinal_, dayType_, Caption("of"), dayTypeMonth_});
}

void CRecurrenceRuleYearlyDlg::ShowRule(const CRecurrenceRule& rule) {
  ShowNumber(day_, rule.Day);
  // Month 1 is row 0. A month of 0 gives row -1, no selection, which UpdateRule reads back as
  // month 0 and refuses.
  dayMonth_->setCurrentIndex(rule.DayMonth - 1);
  ordinal_->setCurrentIndex(rule.DayTypeDay);
  dayType_->setCurrentIndex(rule.DayTypeWeekDay);
  dayTypeMonth_->setCurrentIndex(rule.DayTypeMonth - 1);
  (rule.Type == 0 ? byDate_ : byDayType_)->setChecked(true);
}

bool CRecurrenceRuleYearlyDlg::UpdateRule(const QDate& start) {
  if (byDate_->isChecked()) {
    const std::optional<int> day = ReadNumber(day_, 1, 31);
    const int month = dayMonth_->currentIndex() + 1;
    if (!day || month < 1) return false;
    // February 29 passes for a start in 2024 and fails for one in 2023; without a valid start only
    // the range 1 to 31 is checked.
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
