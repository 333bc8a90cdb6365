#pragma once
// CCommonSettings: the "Common Settings" page: the log files (with a button
// that deletes old ones now), the error report by e-mail, and the converter.

#include <string>

#include "server/gui/SettingsPage.h"

class CCommonSettings : public CSettingsPage {
  Q_OBJECT

 public:
  // logInUse: the log file the program writes now (never deleted by the clean-up).
  CCommonSettings(CEngineContext& engine, std::string logInUse, QWidget* parent);

  QString Caption() const override { return QStringLiteral("Common Settings"); }
  void Load() override;
  QString Check(QWidget** field) override;
  void Store() override;

 private:
  void UpdateEnabled();
  void OnCleanOldLogFiles();

  std::string logInUse_;
  int keepDays_ = 0;  // the day count last taken from the field
  QCheckBox* logEnabled_;
  QLineEdit* keepDaysEdit_;
  QCheckBox* errorReporting_;
  QLineEdit* reportTo_;
  QLineEdit* reportSubject_;
  QCheckBox* useWord_;
};
