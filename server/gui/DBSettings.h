#pragma once
// CDBSettings: the "Database" page: the connection values the server shares
// with the client. The password is never shown back once stored.

#include "server/gui/SettingsPage.h"

class CPasswordEdit;
class QRadioButton;
class QSpinBox;

class CDBSettings : public CSettingsPage {
  Q_OBJECT

 public:
  CDBSettings(CEngineContext& engine, QWidget* parent);

  QString Caption() const override { return QStringLiteral("Database"); }
  void Load() override;
  void Store() override;

 private:
  void UpdateEnabled();

  QLineEdit* server_;
  QLineEdit* database_;
  QRadioButton* windowsAuthentication_;
  QRadioButton* sqlAuthentication_;
  QLineEdit* login_;
  CPasswordEdit* password_;
  QSpinBox* commandTimeout_;
};
