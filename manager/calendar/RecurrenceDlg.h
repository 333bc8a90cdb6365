#pragma once
// "Appointment Recurrence": edits a series' time of day and length, its
// pattern (one page per kind of rule) and its range. The given rule is never
// changed: the dialog edits copies, one per kind, so that switching pattern
// and back shows the entries made before.

#include <QDialog>
#include <array>
#include <map>
#include <optional>

#include "manager/calendar/RecurrenceRule.h"

class CDurationEdit;
class CRecurrenceRuleDlg;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTimeEdit;

class CRecurrenceDlg : public QDialog {
  Q_OBJECT

 public:
  // `hadRule`: the appointment is a series already ("&Remove Recurrence"
  // is offered). `exceptions`: the series has exceptions, which a new
  // pattern drops (asked at OK).
  CRecurrenceDlg(const CRecurrenceRule& rule, bool hadRule, bool exceptions, QWidget* parent = nullptr);
  ~CRecurrenceDlg() override;

  // After OK: the rule of the chosen pattern, or nothing when the user
  // removed the recurrence.
  std::optional<CRecurrenceRule> GetRule() const;

 public slots:
  void accept() override;

 private:
  void BuildDefaults(const CRecurrenceRule& rule);
  QWidget* BuildTimeGroup();
  QWidget* BuildPatternGroup();
  QWidget* BuildRangeGroup();
  void ShowRule(const CRecurrenceRule& rule);
  void SelectPage(int index);
  void OnStartOrDurationChanged();
  void OnEndChanged();
  void OnNoEnd();
  void OnEndAfter();
  void OnEndBy();
  void SetCount(int count);
  void SetEndByDate(const QDate& date);
  void OnRemove();
  bool Refuse(int stringId);

  std::map<int, CRecurrenceRule> rules_;
  int selectedId_ = CRecurrenceRule::Daily;
  bool hadRule_;
  bool exceptions_;
  bool removed_ = false;
  int count_ = 10;

  QTimeEdit* startTime_ = nullptr;
  QTimeEdit* endTime_ = nullptr;
  CDurationEdit* duration_ = nullptr;
  std::array<QRadioButton*, 4> patterns_{};
  std::array<CRecurrenceRuleDlg*, 4> pages_{};
  CRecurrenceRuleDlg* currentPage_ = nullptr;
  QStackedWidget* pageArea_ = nullptr;
  QDateEdit* rangeStart_ = nullptr;
  QRadioButton* noEnd_ = nullptr;
  QRadioButton* endAfter_ = nullptr;
  QLineEdit* countField_ = nullptr;
  QRadioButton* endBy_ = nullptr;
  QDateEdit* endByDate_ = nullptr;
  QPushButton* remove_ = nullptr;
};
