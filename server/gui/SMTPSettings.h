#pragma once
// CSMTPSettings: the "SMTP" page: the server the queued mail is sent
// through, its port (1 to 65535), authentication and SSL, the account, and the sender's
// name and address. The password is never shown back once stored.

#include "server/gui/SettingsPage.h"

class CPasswordEdit;
class QComboBox;

class CSMTPSettings : public CSettingsPage {
  Q_OBJECT

 public:
  CSMTPSettings(CEngineContext& engine, QWidget* parent);

  QString Caption() const override { return QStringLiteral("SMTP"); }
  void Load() override;
  QString Check(QWidget** field) override;
  void Store() override;

 private:
  void OnSslClicked(bool ssl);

  QLineEdit* server_;
  QLineEdit* port_;
  QComboBox* method_;
  QCheckBox* ssl_;
  QLineEdit* login_;
  CPasswordEdit* password_;
  QLineEdit* fromName_;
  QLineEdit* fromAddress_;
};
