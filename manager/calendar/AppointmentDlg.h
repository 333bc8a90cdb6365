#pragma once
// "Edit Appointment": one appointment's subject, place, label, times,
// show-time-as, images and memo, and the way to its recurrence. The dialog
// edits a copy: the caller's appointment changes only through what it takes
// back after "&Save and Close", so a refused save changes nothing.

#include <QDialog>
#include <optional>

#include "manager/calendar/Appointment.h"

class CLabelComboBox;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimeEdit;

class CAppointmentDlg : public QDialog {
  Q_OBJECT

 public:
  // `rule`: the series' rule when the appointment belongs to one.
  // `exceptions`: the series has exceptions. `openRecurrence`: a new
  // recurring appointment, which opens the recurrence dialog at once.
  CAppointmentDlg(const CAppointment& appointment, std::optional<CRecurrenceRule> rule, bool exceptions,
                  bool openRecurrence, bool readOnly, QWidget* parent = nullptr);

  // The day's working hours (minutes after midnight) that an all-day event
  // takes when "All da&y event" is cleared; 9:00 to 18:00 unless given.
  void SetWorkingHours(int firstMinutes, int lastMinutes);

  // After "&Save and Close": the edited appointment.
  const CAppointment& GetAppointment() const { return appointment_; }
  // The rule the dialog holds now: none when recurrence was removed or never set.
  const std::optional<CRecurrenceRule>& GetRule() const { return rule_; }
  // "&Delete" was pressed: the caller removes the edited appointment.
  bool IsDeleted() const { return deleted_; }

 public slots:
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  void ShowValues();
  void ApplyAllDay();
  void OnAllDayClicked(bool allDay);
  void ShowTimeBlock(bool shown);
  void OnRecurrence();
  void OnDelete();
  CRecurrenceRule NewDailyRule() const;
  QDateTime StartEntered() const;
  QDateTime EndEntered() const;

  CAppointment appointment_;
  std::optional<CRecurrenceRule> rule_;
  bool exceptions_;
  bool openRecurrence_;
  bool readOnly_;
  bool deleted_ = false;
  bool shownOnce_ = false;
  bool timeBlockShown_ = true;
  bool ruleEdited_ = false;  // the recurrence dialog gave the rule
  int workFirst_ = 9 * 60;
  int workLast_ = 18 * 60;

  QLineEdit* subject_ = nullptr;
  QLineEdit* location_ = nullptr;
  CLabelComboBox* label_ = nullptr;
  QLabel* startLabel_ = nullptr;
  QLabel* endLabel_ = nullptr;
  QDateEdit* startDate_ = nullptr;
  QTimeEdit* startTime_ = nullptr;
  QDateEdit* endDate_ = nullptr;
  QTimeEdit* endTime_ = nullptr;
  QCheckBox* allDay_ = nullptr;
  CLabelComboBox* showTimeAs_ = nullptr;
  QCheckBox* private_ = nullptr;
  QCheckBox* meeting_ = nullptr;
  QCheckBox* phoneCall_ = nullptr;
  QPlainTextEdit* memo_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* recurrence_ = nullptr;
  QPushButton* delete_ = nullptr;
};
