#pragma once
// CPageCommon: the "General" page of the setup sheet: search and delete
// habits, the log's clean-up, and the ranges of the search form's year and
// salary lists. Apply refuses a value outside its range with its message and
// stores nothing; the clean-up button deletes old logs after the keep days
// shown on the page.

#include <QWidget>
#include <optional>
#include <string>

#include "manager/shell/CommonOptions.h"
#include "manager/shell/PasswordChange.h"

class QCheckBox;
class QPushButton;
class QDoubleSpinBox;
class QSpinBox;

class CPageCommon : public QWidget {
  Q_OBJECT

 public:
  explicit CPageCommon(QWidget* parent = nullptr);

  // How the "Change login password" button changes the password; the
  // button is disabled until one is given.
  void SetPasswordChanger(PasswordChanger change);

  CommonOptionValues Values() const;
  void SetValues(const CommonOptionValues& values);
  // Checks and stores the values; on a refusal shows its message, puts the
  // focus on the field and gives false.
  bool Apply();
  bool WasApplied() const { return applied_; }

  void OnChangePassword();
  void OnCleanLog();

 private:
  QSpinBox* NewIntField(const char* name);
  QDoubleSpinBox* NewYearField(const char* name);
  QCheckBox* NewCheck(const QString& text, const char* name);
  void Refuse(const OptionRefusal& refusal);

  PasswordChanger changePassword_;
  bool applied_ = false;
  QPushButton* passwordButton_ = nullptr;
  QCheckBox* searchByDefault_;
  QCheckBox* confirmDelete_;
  QCheckBox* autoClean_;
  QCheckBox* internalMessages_;
  QCheckBox* useWord_;
  QSpinBox* keepDays_;
  QSpinBox* maxSalary_;
  QSpinBox* stepSalary_;
  QDoubleSpinBox* maxYears_;
  QDoubleSpinBox* stepYears_;
};
