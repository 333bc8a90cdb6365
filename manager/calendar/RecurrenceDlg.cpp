/*
 * Edits a recurrence rule, or removes it. The dialog keeps one rule per kind in rules_, seeded by
 * BuildDefaults, and SelectPage gives the chosen kind's rule to its page by pointer, so switching
 * between kinds keeps what was entered in each. Times and range belong to the dialog itself and go
 * into the selected rule only in accept, after the checks have passed. GetRule then returns that
 * rule, or nothing after OnRemove. The constructor must build the defaults and the groups before
 * ShowRule and SelectPage use them.
 */
#include "manager/calendar/RecurrenceDlg.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "manager/calendar/DurationEdit.h"
#include "manager/calendar/RecurrenceChoices.h"
#include "manager/calendar/RecurrenceRuleDailyDlg.h"
#include "manager/calendar/RecurrenceRuleMonthlyDlg.h"
#include "manager/calendar/RecurrenceRuleWeeklyDlg.h"
#include "manager/calendar/RecurrenceRuleYearlyDlg.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"

namespace {

constexpr int kMinutesPerDay = 24 * 60;
constexpr int kCountLow = 1;
// accept checks the count against this pair of bounds and also names them in its message.
constexpr int kCountHigh = CRecurrenceRule::kMaxCount;

// A finish can lie past midnight: 1500 minutes wraps to 60 and shows as 01:00.
QTime TimeOf(int minutes) { return QTime(0, 0).addSecs((minutes % kMinutesPerDay) * 60); }
int MinutesOf(const QTime& time) { return time.hour() * 60 + time.minute(); }

QString AppTitle() { return QString::fromStdString(LoadResString(str::kAppTitle)); }

QDateEdit* DatePicker(QWidget* parent, const char* name) {
  auto* picker = new QDateEdit(parent);
  picker->setObjectName(name);
  picker->setCalendarPopup(true);
  return picker;
}

QTimeEdit* TimePicker(QWidget* parent, const char* name) {
  auto* picker = new QTimeEdit(parent);
  picker->setObjectName(name);
  picker->setDisplayFormat(CRecurrenceChoices::TimeFormat());
  return picker;
}

}  // namespace

// `hadRule` only decides whether "Remove Recurrence" is enabled; `exceptions` makes accept ask
// before they are lost. `rule` must be filled in even when the appointment had none, since the
// defaults come from it.
CRecurrenceDlg::CRecurrenceDlg(const CRecurrenceRule& rule, bool hadRule, bool exceptions, QWidget* parent)
    : QDialog(parent), hadRule_(hadRule), exceptions_(exceptions) {
  setWindowTitle("Appointment Recurrence");
  BuildDefaults(rule);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  remove_ = buttons->addButton("&Remove Recurrence", QDialogButtonBox::ResetRole);
  remove_->setObjectName("removeRecurrence");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(remove_, &QPushButton::clicked, this, &CRecurrenceDlg::OnRemove);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(BuildTimeGroup());
  layout->addWidget(BuildPatternGroup());
  layout->addWidget(BuildRangeGroup());
  layout->addWidget(buttons);
  ShowRule(rules_.at(selectedId_));
  remove_->setEnabled(hadRule_);
  const auto& ids = CRecurrenceRule::GetRulesID();
  // The position of a kind in GetRulesID is also the index of its radio button and page, so that
  // list has to run daily, weekly, monthly, yearly.
  SelectPage(int(std::find(ids.begin(), ids.end(), selectedId_) - ids.begin()));
}

CRecurrenceDlg::~CRecurrenceDlg() = default;

// Keeps the given rule for its own kind and derives a fresh rule for each other kind from its
// start date and times. The start date must be valid, because weekday, day and month are taken
// from it.
void CRecurrenceDlg::BuildDefaults(const CRecurrenceRule& rule) {
  const QDate start = rule.DateStart;
  const int weekday = start.dayOfWeek();  // Monday 1 … Sunday 7
  for (CRecurrenceRule::Kind id : CRecurrenceRule::GetRulesID()) {
    if (id == rule.GetID()) {
      selectedId_ = id;
      rules_.emplace(id, rule);
      continue;
    }
    CRecurrenceRule fresh(id);
    fresh.DateStart = start;
    fresh.TimeStart = rule.TimeStart;
    fresh.TimeFinish = rule.TimeFinish;
    switch (id) {
      case CRecurrenceRule::Weekly:
        // One bit per weekday, counted from Monday: a start on a Wednesday (3) gives 1 << 2 = 4.
        fresh.Days = 1u << (weekday - 1);
        break;
      case CRecurrenceRule::Monthly:
        fresh.Day = start.day();
        // Converts to the numbering of CRecurrenceChoices::DayTypes, where Monday is 3: Wednesday
        // (3) becomes 5.
        fresh.DayTypeWeekDay = weekday + 2;
        break;
      case CRecurrenceRule::Yearly:
        fresh.Day = start.day();
        fresh.DayMonth = start.month();
        fresh.DayTypeWeekDay = weekday + 2;
        fresh.DayTypeMonth = start.month();
        break;
      case CRecurrenceRule::Daily:
        break;
    }
    rules_.emplace(id, fresh);
  }
  // Without a count limit the field starts at 10, the number that OnNoEnd and OnEndBy also put
  // back.
  count_ = rule.LimitType == CRecurrenceRule::EndAfterCount ? rule.LimitCount : 10;
}

QWidget* CRecurrenceDlg::BuildTimeGroup() {
  auto* group = new QGroupBox("Appointment time", this);
  startTime_ = TimePicker(group, "startTime");
  endTime_ = TimePicker(group, "endTime");
  duration_ = new CDurationEdit(group);
  duration_->setObjectName("duration");
  auto* grid = new QGridLayout(group);
  const std::pair<const char*, QWidget*> rows[] = {
      {"S&tart:", startTime_}, {"E&nd:", endTime_}, {"D&uration:", duration_}};
  int column = 0;
  for (const auto& [text, field] : rows) {
    auto* label = new QLabel(text, group);
    label->setBuddy(field);
    grid->addWidget(label, 0, column++);
    grid->addWidget(field, 0, column++);
  }
  grid->setColumnStretch(column, 1);
  // Start and duration move the end, while the end changes the duration. Each handler blocks the
  // signals of the field it sets, otherwise the two would keep calling each other.
  connect(startTime_, &QTimeEdit::timeChanged, this, &CRecurrenceDlg::OnStartOrDurationChanged);
  connect(duration_, &CDurationEdit::MinutesChanged, this, &CRecurrenceDlg::OnStartOrDurationChanged);
  connect(endTime_, &QTimeEdit::timeChanged, this, &CRecurrenceDlg::OnEndChanged);
  return group;
}

QWidget* CRecurrenceDlg::BuildPatternGroup() {
  auto* group = new QGroupBox("Recurrence pattern", this);
  pageArea_ = new QStackedWidget(group);
  pageArea_->setObjectName("pageArea");
  pages_ = {new CRecurrenceRuleDailyDlg(pageArea_), new CRecurrenceRuleWeeklyDlg(pageArea_),
            new CRecurrenceRuleMonthlyDlg(pageArea_), new CRecurrenceRuleYearlyDlg(pageArea_)};
  const char* names[] = {"daily", "weekly", "monthly", "yearly"};
  const char* texts[] = {"&Daily", "&Weekly", "&Monthly", "&Yearly"};
  auto* radios = new QVBoxLayout;
  for (int index = 0; index < 4; ++index) {
    pages_[index]->setObjectName(QString(names[index]) + "Page");
    pageArea_->addWidget(pages_[index]);
    patterns_[index] = new QRadioButton(texts[index], group);
    patterns_[index]->setObjectName(names[index]);
    radios->addWidget(patterns_[index]);
    // clicked comes from the user and not from setChecked, so SelectPage can set the buttons
    // without calling itself.
    connect(patterns_[index], &QRadioButton::clicked, this, [this, index] { SelectPage(index); });
  }
  radios->addStretch(1);
  auto* line = new QFrame(group);
  line->setFrameShape(QFrame::VLine);
  line->setFrameShadow(QFrame::Sunken);
  auto* layout = new QHBoxLayout(group);
  layout->addLayout(radios);
  layout->addWidget(line);
  layout->addWidget(pageArea_, 1);
  return group;
}

QWidget* CRecurrenceDlg::BuildRangeGroup() {
  auto* group = new QGroupBox("Range of recurrence", this);
  rangeStart_ = DatePicker(group, "rangeStart");
  noEnd_ = new QRadioButton("N&o end date", group);
  noEnd_->setObjectName("noEnd");
  endAfter_ = new QRadioButton("End a&fter:", group);
  endAfter_->setObjectName("endAfter");
  countField_ = CRecurrenceRuleDlg::NumberField(group, "count");
  endBy_ = new QRadioButton("End &by:", group);
  endBy_->setObjectName("endBy");
  endByDate_ = DatePicker(group, "endByDate");
  auto* startLabel = new QLabel("&Start:", group);
  startLabel->setBuddy(rangeStart_);

  auto* grid = new QGridLayout(group);
  grid->addWidget(startLabel, 0, 0);
  grid->addWidget(rangeStart_, 0, 1);
  grid->addWidget(noEnd_, 0, 3);
  grid->addWidget(endAfter_, 1, 3);
  auto* countLine = new QHBoxLayout;
  countLine->addWidget(countField_);
  countLine->addWidget(new QLabel("occurrences", group));
  countLine->addStretch(1);
  grid->addLayout(countLine, 1, 4);
  grid->addWidget(endBy_, 2, 3);
  grid->addWidget(endByDate_, 2, 4);
  grid->setColumnMinimumWidth(2, 24);
  grid->setColumnStretch(5, 1);

  connect(noEnd_, &QRadioButton::clicked, this, &CRecurrenceDlg::OnNoEnd);
  connect(endAfter_, &QRadioButton::clicked, this, &CRecurrenceDlg::OnEndAfter);
  connect(endBy_, &QRadioButton::clicked, this, &CRecurrenceDlg::OnEndBy);
  // textEdited is not emitted by setText, so SetCount does not select this choice; only typing
  // does. setChecked emits no clicked signal, hence the direct call of OnEndAfter.
  connect(countField_, &QLineEdit::textEdited, this, [this] {
    if (!endAfter_->isChecked()) {
      endAfter_->setChecked(true);
      OnEndAfter();
    }
  });
  connect(endByDate_, &QDateEdit::dateChanged, this, [this] {
    if (!endBy_->isChecked()) {
      endBy_->setChecked(true);
      OnEndBy();
    }
  });
  return group;
}

void CRecurrenceDlg::ShowRule(const CRecurrenceRule& rule) {
  rangeStart_->setDate(rule.DateStart);
  {
    // Without the blockers, setting the start would recompute the end from the duration field,
    // which does not hold this rule's duration yet.
    const QSignalBlocker blockStart(startTime_), blockEnd(endTime_);
    startTime_->setTime(TimeOf(rule.TimeStart));
    endTime_->setTime(TimeOf(rule.TimeFinish));
  }
  {
    const QSignalBlocker blockDuration(duration_);
    // Taken from the rule and not from the two time fields: 1380 to 1500 is 120 minutes, although
    // the fields show 23:00 and 01:00.
    duration_->SetMinutes(rule.TimeFinish - rule.TimeStart);
  }
  // A rule that does not end by date still gets a proposal, one year after its start.
  SetEndByDate(rule.LimitType == CRecurrenceRule::EndByDate ? rule.LimitDate : rule.DateStart.addYears(1));
  SetCount(count_);
  (rule.LimitType == CRecurrenceRule::EndAfterCount ? endAfter_
   : rule.LimitType == CRecurrenceRule::EndByDate   ? endBy_
                                                    : noEnd_)
      ->setChecked(true);
}

void CRecurrenceDlg::SelectPage(int index) {
  for (int other = 0; other < 4; ++other) patterns_[other]->setChecked(other == index);
  selectedId_ = CRecurrenceRule::GetRulesID()[index];
  // The page left keeps its entries in its own rule; its verdict waits for OK.
  if (currentPage_) currentPage_->UpdateRule(QDate());
  currentPage_ = pages_[index];
  pageArea_->setCurrentWidget(currentPage_);
  // The page writes straight into the entry of rules_. No entries are added or removed after
  // BuildDefaults, so the pointer stays valid while the dialog lives.
  currentPage_->SetRule(&rules_.at(selectedId_));
}

// Keeps the duration and lets the end wrap at midnight: 23:00 plus 120 minutes shows 01:00, and
// the duration stays 120.
void CRecurrenceDlg::OnStartOrDurationChanged() {
  const QSignalBlocker block(endTime_);
  endTime_->setTime(startTime_->time().addSecs(duration_->Minutes() * 60));
}

// An end typed earlier than the start is pulled up to the start, which makes the duration 0. An
// occurrence that runs past midnight is therefore entered through the duration.
void CRecurrenceDlg::OnEndChanged() {
  if (startTime_->time() > endTime_->time()) {
    const QSignalBlocker block(endTime_);
    endTime_->setTime(startTime_->time());
  }
  const QSignalBlocker block(duration_);
  duration_->SetMinutes(MinutesOf(endTime_->time()) - MinutesOf(startTime_->time()));
}

// Keeps count_ and the field equal; accept later replaces count_ with what the field holds.
void CRecurrenceDlg::SetCount(int count) {
  count_ = count;
  countField_->setText(QString::number(count));
}

// dateChanged also fires for a date set by code, so without the blocker every proposal would
// switch the choice to "End by".
void CRecurrenceDlg::SetEndByDate(const QDate& date) {
  const QSignalBlocker block(endByDate_);
  endByDate_->setDate(date);
}

// Picking one kind of end resets the entries of the others: this one resets both, OnEndAfter the
// date and OnEndBy the count.
void CRecurrenceDlg::OnNoEnd() {
  SetCount(10);
  SetEndByDate(rangeStart_->date().addYears(1));
}

void CRecurrenceDlg::OnEndAfter() { SetEndByDate(rangeStart_->date().addYears(1)); }

void CRecurrenceDlg::OnEndBy() { SetCount(10); }

// Shows the message and leaves the dialog open, since accept returns before it reaches
// QDialog::accept. The result is false so that it can stand in a return statement; accept discards
// it.
bool CRecurrenceDlg::Refuse(int stringId) {
  QMessageBox::warning(this, AppTitle(), QString::fromStdString(LoadResString(stringId)));
  return false;
}

void CRecurrenceDlg::accept() {
  // Read before anything else and whichever end is chosen. A number outside the bounds keeps the
  // dialog open with the focus in the field.
  const std::optional<int> count = CRecurrenceRuleDlg::ReadNumber(countField_, kCountLow, kCountHigh);
  if (!count) {
    QMessageBox::warning(this, AppTitle(),
                         QString("Please enter an integer between %1 and %2.").arg(kCountLow).arg(kCountHigh));
    countField_->setFocus();
    return;
  }
  count_ = *count;
  // Asked only for a series that has exceptions; anything but OK returns to the dialog before the
  // rule is touched.
  if (exceptions_ && QMessageBox::warning(this, AppTitle(), QString::fromStdString(LoadResString(str::kExceptionsLost)),
                                          QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
    return;
  const QDate start = rangeStart_->date();
  const int timeStart = MinutesOf(startTime_->time());
  // Computed from the duration because the end field wraps at midnight: 23:00 with 120 minutes
  // gives 1500, whereas the field would give 60.
  const int timeFinish = timeStart + duration_->Minutes();
  if (timeFinish < timeStart) return void(Refuse(str::kEndBeforeStart));
  // Unlike the call in SelectPage, this one passes the real start date and heeds the answer; false
  // means the page's entries make no usable rule.
  if (currentPage_ && !currentPage_->UpdateRule(start)) return void(Refuse(str::kInvalidRecurrence));
  // A series may end on the very day it starts; only an earlier end is refused.
  if (endBy_->isChecked() && start > endByDate_->date()) return void(Refuse(str::kInvalidRecurrence));

  CRecurrenceRule& rule = rules_.at(selectedId_);
  // Only the value belonging to the chosen end is written. LimitType decides which one counts, so
  // the others may keep older values.
  if (endAfter_->isChecked()) {
    rule.LimitType = CRecurrenceRule::EndAfterCount;
    rule.LimitCount = count_;
  } else if (endBy_->isChecked()) {
    rule.LimitType = CRecurrenceRule::EndByDate;
    rule.LimitDate = endByDate_->date();
  } else {
    rule.LimitType = CRecurrenceRule::NoEndDate;
  }
  rule.DateStart = start;
  rule.TimeStart = timeStart;
  rule.TimeFinish = timeFinish;
  QDialog::accept();
}

void CRecurrenceDlg::OnRemove() {
  // Calls the base class directly and so skips the checks of accept: entries that are about to be
  // dropped need not be valid.
  removed_ = true;
  QDialog::accept();
}

// Meant for use once the dialog was accepted. An empty result says that the recurrence is to be
// removed, not that the dialog was cancelled.
std::optional<CRecurrenceRule> CRecurrenceDlg::GetRule() const {
  if (removed_) return std::nullopt;
  return rules_.at(selectedId_);
}
