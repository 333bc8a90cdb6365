#pragma once
// CEmailSettings: the "E-mail session" page: what a session does with the
// messages it reads, and the minutes between sessions (1 to 10080).

#include "server/gui/SettingsPage.h"

class CEmailSettings : public CSettingsPage {
  Q_OBJECT

 public:
  CEmailSettings(CEngineContext& engine, QWidget* parent);

  QString Caption() const override { return QStringLiteral("E-mail session"); }
  void Load() override;
  QString Check(QWidget** field) override;
  void Store() override;

 private:
  QCheckBox* deleteProjected_;
  QCheckBox* deleteNonProjected_;
  QCheckBox* deleteCorrupted_;
  QCheckBox* copyToInbox_;
  QLineEdit* interval_;
};
