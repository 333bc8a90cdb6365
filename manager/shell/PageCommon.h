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

class QCheckBox;
class QDoubleSpinBox;
class QSpinBox;

class CPageCommon : public QWidget {
  Q_OBJECT

 public:
  explicit CPageCommon(QWidget* parent = nullptr);

  // The user's login password, put in and read back by the setup command.
  void SetPassword(const std::string& password) { password_ = password; }
  const std::string& Password() const { return password_; }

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

  std::string password_;
  bool applied_ = false;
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
