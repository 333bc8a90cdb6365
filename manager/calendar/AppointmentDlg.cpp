/*
 * Shows an appointment in editable controls and, on saving, builds the edited appointment from
 * them. The constructor creates the controls and then fills them; StartEntered and EndEntered read
 * the times back, and accept() checks them before it replaces appointment_. The recurrence dialog
 * works on rule_, kept apart from the appointment, and a rule confirmed there decides the times in
 * place of the pickers. Nothing is stored in the calendar here: the result stays in the dialog's
 * members.
 */
#include "manager/calendar/AppointmentDlg.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "manager/calendar/AppointmentColours.h"
#include "manager/calendar/LabelComboBox.h"
#include "manager/calendar/RecurrenceChoices.h"
#include "manager/calendar/RecurrenceDlg.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"

namespace {

constexpr int kMinutesPerDay = 24 * 60;

// Minutes may run past midnight: 1500 gives 01:00 on the day after `day`.
QDateTime AtMinutes(const QDate& day, int minutes) {
  return QDateTime(day.addDays(minutes / kMinutesPerDay), QTime(0, 0).addSecs((minutes % kMinutesPerDay) * 60));
}

// The time `minutes` after midnight; the end of the day at the latest.
QTime TimeOfDay(int minutes) { return QTime(0, 0).addSecs(std::clamp(minutes, 0, kMinutesPerDay - 1) * 60); }

// The list's entry for `colour`: 0 for the default, -1 when no entry has it.
int IndexOfColour(const CLabelComboBox& list, const QColor& colour) {
  return colour.isValid() ? list.FindColor(colour) : 0;
}

// The colour of the chosen entry; without a choice the colour stays.
QColor ChosenColour(const CLabelComboBox& list, const QColor& current) {
  const int index = list.currentIndex();
  if (index < 0) return current;
  // Entry 0 yields an invalid colour, which stands for the default, and not the white it has in
  // the list.
  return index == 0 ? QColor() : list.GetColor(index);
}

void Fill(CLabelComboBox& list, const std::vector<CAppointmentColours::Entry>& entries) {
  for (const CAppointmentColours::Entry& entry : entries) list.AddColor(entry.colour, entry.name);
}

}  // namespace

CAppointmentDlg::CAppointmentDlg(const CAppointment& appointment, std::optional<CRecurrenceRule> rule, bool exceptions,
                                 bool openRecurrence, bool readOnly, QWidget* parent)
    : QDialog(parent),
      appointment_(appointment),
      rule_(std::move(rule)),
      exceptions_(exceptions),
      openRecurrence_(openRecurrence),
      readOnly_(readOnly) {
  setWindowTitle("Edit Appointment");
  // The controls must exist before ShowValues writes into them.
  BuildControls();
  ShowValues();
}

void CAppointmentDlg::BuildControls() {
  // The helper returns a plain QWidget, hence the casts below; each one casts back to the type
  // just created in the same expression.
  auto named = [](QWidget* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
  };
  subject_ = static_cast<QLineEdit*>(named(new QLineEdit(this), "subject"));
  location_ = static_cast<QLineEdit*>(named(new QLineEdit(this), "location"));
  label_ = static_cast<CLabelComboBox*>(named(new CLabelComboBox(this), "label"));
  startDate_ = static_cast<QDateEdit*>(named(new QDateEdit(this), "startDate"));
  startTime_ = static_cast<QTimeEdit*>(named(new QTimeEdit(this), "startTime"));
  endDate_ = static_cast<QDateEdit*>(named(new QDateEdit(this), "endDate"));
  endTime_ = static_cast<QTimeEdit*>(named(new QTimeEdit(this), "endTime"));
  allDay_ = static_cast<QCheckBox*>(named(new QCheckBox("All da&y event", this), "allDay"));
  showTimeAs_ = static_cast<CLabelComboBox*>(named(new CLabelComboBox(this), "showTimeAs"));
  private_ = static_cast<QCheckBox*>(named(new QCheckBox("&Private", this), "private"));
  meeting_ = static_cast<QCheckBox*>(named(new QCheckBox("&Meeting", this), "meeting"));
  phoneCall_ = static_cast<QCheckBox*>(named(new QCheckBox("Phone &call", this), "phoneCall"));
  memo_ = static_cast<QPlainTextEdit*>(named(new QPlainTextEdit(this), "memo"));
  save_ = static_cast<QPushButton*>(named(new QPushButton("&Save and Close", this), "save"));
  recurrence_ = static_cast<QPushButton*>(named(new QPushButton("Rec&urrence...", this), "recurrence"));
  delete_ = static_cast<QPushButton*>(named(new QPushButton("&Delete", this), "delete"));
  for (QDateEdit* date : {startDate_, endDate_}) date->setCalendarPopup(true);
  for (QTimeEdit* time : {startTime_, endTime_}) time->setDisplayFormat(CRecurrenceChoices::TimeFormat());
  Fill(*label_, CAppointmentColours::Labels());
  Fill(*showTimeAs_, CAppointmentColours::ShowTimeAs());
  save_->setDefault(true);

  auto labelFor = [this](const char* text, QWidget* buddy) {
    auto* label = new QLabel(text, this);
    // The buddy makes the label's Alt key move the focus to the control beside it.
    label->setBuddy(buddy);
    return label;
  };
  // These two labels are kept as members because ShowTimeBlock hides them together with their
  // pickers.
  startLabel_ = labelFor("S&tart time:", startDate_);
  endLabel_ = labelFor("E&nd time:", endDate_);
  auto* grid = new QGridLayout;
  grid->addWidget(labelFor("Sub&ject:", subject_), 0, 0);
  grid->addWidget(subject_, 0, 1, 1, 4);
  grid->addWidget(labelFor("&Location:", location_), 1, 0);
  grid->addWidget(location_, 1, 1, 1, 2);
  grid->addWidget(labelFor("La&bel:", label_), 1, 3);
  grid->addWidget(label_, 1, 4);
  grid->addWidget(startLabel_, 2, 0);
  grid->addWidget(startDate_, 2, 1);
  grid->addWidget(startTime_, 2, 2);
  grid->addWidget(allDay_, 2, 3, 1, 2);
  grid->addWidget(endLabel_, 3, 0);
  grid->addWidget(endDate_, 3, 1);
  grid->addWidget(endTime_, 3, 2);
  grid->addWidget(labelFor("Sho&w time as:", showTimeAs_), 4, 0);
  grid->addWidget(showTimeAs_, 4, 1);
  auto* images = new QHBoxLayout;
  images->addWidget(private_);
  images->addWidget(meeting_);
  images->addWidget(phoneCall_);
  images->addStretch(1);
  grid->addLayout(images, 4, 2, 1, 3);
  grid->setColumnStretch(2, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(save_);
  buttons->addWidget(recurrence_);
  buttons->addWidget(delete_);
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addLayout(grid);
  layout->addWidget(memo_, 1);
  resize(560, 420);

  connect(save_, &QPushButton::clicked, this, &CAppointmentDlg::accept);
  connect(recurrence_, &QPushButton::clicked, this, &CAppointmentDlg::OnRecurrence);
  connect(delete_, &QPushButton::clicked, this, &CAppointmentDlg::OnDelete);
  // toggled also fires when ShowValues ticks the box, which keeps the time pickers in step.
  // clicked fires only for the user, so loading an appointment never puts working hours in place
  // of its times.
  connect(allDay_, &QCheckBox::toggled, this, &CAppointmentDlg::ApplyAllDay);
  connect(allDay_, &QCheckBox::clicked, this, &CAppointmentDlg::OnAllDayClicked);
}

void CAppointmentDlg::ShowValues() {
  const QDateTime& start = appointment_.Start;
  // An event from the 3rd to midnight of the 5th is shown as ending on the 4th; EndEntered adds
  // the day back. An end that is not after the start is left alone, so the shown end does not slip
  // before the start.
  QDateTime end = appointment_.Finish;
  // All day events end at midnight after their last day; the dialog shows that last day.
  if (appointment_.AllDay && end.time() == QTime(0, 0) && end > start) end = end.addDays(-1);
  startDate_->setDate(start.date());
  startTime_->setTime(start.time());
  endDate_->setDate(end.date());
  endTime_->setTime(end.time());
  subject_->setText(appointment_.Description);
  location_->setText(appointment_.Location);
  memo_->setPlainText(appointment_.Memo);
  // A colour outside the list leaves no entry chosen, and ChosenColour then keeps the original
  // colour on saving.
  label_->setCurrentIndex(IndexOfColour(*label_, appointment_.BackgroundColor));
  showTimeAs_->setCurrentIndex(IndexOfColour(*showTimeAs_, appointment_.DurationColor));
  allDay_->setChecked(appointment_.AllDay);
  private_->setChecked(appointment_.HasImage(CAppointment::kImagePrivate));
  meeting_->setChecked(appointment_.HasImage(CAppointment::kImageMeeting));
  phoneCall_->setChecked(appointment_.HasImage(CAppointment::kImagePhoneCall));
  if (readOnly_) {
    save_->setEnabled(false);
    delete_->setEnabled(false);
  }
  // A series' times are edited in the recurrence dialog.
  ShowTimeBlock(!appointment_.IsSeriesMaster());
}

void CAppointmentDlg::ShowTimeBlock(bool shown) {
  // Remembered because the all-day box calls ApplyAllDay on its own, which must not bring back
  // time pickers while the block is hidden.
  timeBlockShown_ = shown;
  for (QWidget* part : std::initializer_list<QWidget*>{startLabel_, endLabel_, startDate_, endDate_, allDay_}) {
    part->setVisible(shown);
    part->setEnabled(shown);
  }
  ApplyAllDay();
}

void CAppointmentDlg::ApplyAllDay() {
  // The time pickers need both conditions: the block is shown and the event is not all day.
  const bool timed = timeBlockShown_ && !allDay_->isChecked();
  for (QTimeEdit* time : {startTime_, endTime_}) {
    time->setVisible(timed);
    time->setEnabled(timed);
  }
}

void CAppointmentDlg::SetWorkingHours(int firstMinutes, int lastMinutes) {
  // Both values are minutes after midnight, used when an all-day event is made timed: 540 gives
  // 09:00, and 1440 is held to 23:59 because a QTime cannot express the end of the day.
  workFirst_ = firstMinutes;
  workLast_ = lastMinutes;
}

// An all-day event keeps midnight in its time pickers; made a timed
// appointment it gets the working hours instead of midnight to midnight.
// Times of its own, kept from before it was made all day, stay.
void CAppointmentDlg::OnAllDayClicked(bool allDay) {
  const QTime midnight(0, 0);
  if (allDay || startTime_->time() != midnight || endTime_->time() != midnight) return;
  startTime_->setTime(TimeOfDay(workFirst_));
  endTime_->setTime(TimeOfDay(workLast_));
}

void CAppointmentDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A dialog gets a show event each time it is shown again; the recurrence dialog may open by
  // itself only the first time.
  if (shownOnce_) return;
  shownOnce_ = true;
  // The zero timer waits for the event loop, so the nested modal dialog does not start inside the
  // show event.
  if (openRecurrence_) QTimer::singleShot(0, this, &CAppointmentDlg::OnRecurrence);
}

CRecurrenceRule CAppointmentDlg::NewDailyRule() const {
  CRecurrenceRule rule(CRecurrenceRule::Daily);
  const QDateTime start = StartEntered();
  rule.DateStart = start.date();
  rule.TimeStart = start.time().hour() * 60 + start.time().minute();
  // The finish is the start plus the length, so it may pass 1440: 22:00 to 01:00 the next day
  // gives 1320 and 1500. An end before the start counts as no length.
  rule.TimeFinish = rule.TimeStart + int(std::max<qint64>(0, start.secsTo(EndEntered()) / 60));
  return rule;
}

void CAppointmentDlg::OnRecurrence() {
  const bool hadRule = rule_.has_value();
  // Without a rule the dialog starts from a daily one built from the times now in the pickers, not
  // from those the appointment was opened with.
  CRecurrenceDlg dialog(hadRule ? *rule_ : NewDailyRule(), hadRule, exceptions_, this);
  if (dialog.exec() != QDialog::Accepted) return;
  exceptions_ = false;
  // The rule may come back empty, which means the appointment no longer recurs.
  rule_ = dialog.GetRule();
  // accept() takes the times from the rule only when this is set. An occurrence opened with its
  // series' rule thus keeps its own times if the rule was not confirmed here.
  ruleEdited_ = true;
  // The pickers return when the rule is gone, except for a series master, whose times accept()
  // does not read from them.
  ShowTimeBlock(!rule_ && !appointment_.IsSeriesMaster());
}

void CAppointmentDlg::OnDelete() {
  // reject() alone would look the same as a cancel; the flag tells the two apart and is set before
  // the dialog closes.
  deleted_ = true;
  reject();
}

QDateTime CAppointmentDlg::StartEntered() const {
  if (allDay_->isChecked()) return QDateTime(startDate_->date(), QTime(0, 0));
  const QTime time = startTime_->time();
  // Rebuilt from hour and minute so that seconds the picker still holds, but may not show, are
  // dropped: 10:15:30 becomes 10:15:00.
  return QDateTime(startDate_->date(), QTime(time.hour(), time.minute()));
}

QDateTime CAppointmentDlg::EndEntered() const {
  // The picker holds the last day, while the stored end is the midnight after it: the 4th becomes
  // the 5th at 00:00.
  if (allDay_->isChecked()) return QDateTime(endDate_->date().addDays(1), QTime(0, 0));
  const QTime time = endTime_->time();
  return QDateTime(endDate_->date(), QTime(time.hour(), time.minute()));
}

void CAppointmentDlg::accept() {
  // Changes go into a copy, so a refused save leaves appointment_ as it was.
  CAppointment edited = appointment_;
  if (!edited.IsSeriesMaster()) {
    edited.AllDay = allDay_->isChecked();
    const QDateTime start = StartEntered();
    const QDateTime end = EndEntered();
    // All-day events compare the pickers' dates because EndEntered has added a day: a start on the
    // 5th and an end on the 4th would both give the 5th and pass as valid. Timed appointments may
    // start and end at the same moment.
    const bool backwards = edited.AllDay ? endDate_->date() < startDate_->date() : start > end;
    if (backwards) {
      QMessageBox::warning(this, QString::fromStdString(LoadResString(str::kAppTitle)),
                           QString::fromStdString(LoadResString(str::kEndBeforeStart)));
      // Returning without QDialog::accept() keeps the dialog open with the user's entries.
      return;
    }
    edited.Start = start;
    edited.Finish = end;
  }
  if (rule_ && ruleEdited_) {
    // A series edited here starts where its new rule says.
    if (edited.AllDay) {
      // The length in days is kept while the start moves: an event from the 3rd to midnight of the
      // 5th lasts 2 days, so with a rule starting on the 10th it ends at midnight of the 12th.
      const qint64 days = std::max<qint64>(1, edited.Start.daysTo(edited.Finish));
      edited.Start = QDateTime(rule_->DateStart, QTime(0, 0));
      edited.Finish = edited.Start.addDays(days);
    } else {
      // Both times count from the rule's first day: 1320 and 1500 on the 10th give 22:00 that day
      // to 01:00 on the 11th.
      edited.Start = AtMinutes(rule_->DateStart, rule_->TimeStart);
      edited.Finish = AtMinutes(rule_->DateStart, rule_->TimeFinish);
    }
  }
  edited.Description = subject_->text();
  edited.BackgroundColor = ChosenColour(*label_, appointment_.BackgroundColor);
  edited.DurationColor = ChosenColour(*showTimeAs_, appointment_.DurationColor);
  // The set is rebuilt from the boxes, so clearing a box takes its number out.
  edited.Images.clear();
  if (private_->isChecked()) edited.Images.insert(CAppointment::kImagePrivate);
  if (meeting_->isChecked()) edited.Images.insert(CAppointment::kImageMeeting);
  if (phoneCall_->isChecked()) edited.Images.insert(CAppointment::kImagePhoneCall);
  edited.Location = location_->text();
  edited.Memo = memo_->toPlainText();
  // The result must be in place before QDialog::accept(), which signals the caller that it can be
  // read.
  appointment_ = std::move(edited);
  QDialog::accept();
}
