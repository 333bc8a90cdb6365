/*
 * Edits the database connection settings: where to connect, the statement time-out and which of
 * two ways to log in. Load fills the widgets and Store writes them back. The password field is
 * only told whether a password is stored, and Store writes one only if the field reports a
 * replacement. Login name and password are enabled only under password authentication.
 */
#include "server/gui/DBSettings.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "common/RegistrySettings.h"
#include "server/engine/EngineContext.h"
#include "server/gui/PasswordEdit.h"

CDBSettings::CDBSettings(CEngineContext& engine, QWidget* parent)
    : CSettingsPage(engine, parent),
      server_(NewLineEdit("dbServer")),
      database_(NewLineEdit("dbName")),
      windowsAuthentication_(new QRadioButton(QStringLiteral("Use system (peer) authentication"), this)),
      sqlAuthentication_(new QRadioButton(QStringLiteral("Use password authentication"), this)),
      login_(NewLineEdit("dbLogin")),
      password_(new CPasswordEdit(this)),
      commandTimeout_(new QSpinBox(this)) {
  windowsAuthentication_->setObjectName(QStringLiteral("windowsAuthentication"));
  sqlAuthentication_->setObjectName(QStringLiteral("sqlAuthentication"));
  password_->setObjectName(QStringLiteral("dbPassword"));
  commandTimeout_->setObjectName(QStringLiteral("dbCommandTimeout"));
  // The range has to be set before Load calls setValue, since the spin box forces values into it:
  // a stored 0 is shown as 1, and Store then writes 1.
  commandTimeout_->setRange(1, CRegistrySettings::kMaxCommandTimeout);

  auto* where = new QFormLayout;
  where->addRow(QStringLiteral("Server:"), server_);
  where->addRow(QStringLiteral("Database:"), database_);
  where->addRow(QStringLiteral("Statement time-out (sec):"), commandTimeout_);
  auto* account = new QGroupBox(this);
  auto* accountLayout = new QVBoxLayout(account);
  // Having the group box as their common parent makes the radio buttons exclude each other, so
  // checking one unchecks the other.
  accountLayout->addWidget(windowsAuthentication_);
  accountLayout->addWidget(sqlAuthentication_);
  auto* loginForm = new QFormLayout;
  loginForm->setContentsMargins(20, 0, 0, 0);
  loginForm->addRow(QStringLiteral("Login Name:"), login_);
  loginForm->addRow(QStringLiteral("Password:"), password_);
  accountLayout->addLayout(loginForm);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(where);
  layout->addWidget(account);
  layout->addStretch();

  // setChecked does not emit clicked, so Load has to call UpdateEnabled itself.
  connect(windowsAuthentication_, &QRadioButton::clicked, this, &CDBSettings::UpdateEnabled);
  connect(sqlAuthentication_, &QRadioButton::clicked, this, &CDBSettings::UpdateEnabled);
}

void CDBSettings::Load() {
  const CServerSettings& settings = Settings();
  server_->setText(QString::fromStdString(settings.GetDbServer()));
  database_->setText(QString::fromStdString(settings.GetDbName()));
  // Any value but 0 selects system authentication; Store writes it back as 1, so a stored 2
  // becomes 1.
  const bool windows = settings.GetDbAuthentication() != 0;
  windowsAuthentication_->setChecked(windows);
  sqlAuthentication_->setChecked(!windows);
  login_->setText(QString::fromStdString(settings.GetDbLogin()));
  password_->ShowStored(!settings.GetDbPassword().empty());
  commandTimeout_->setValue(settings.GetDbCommandTimeout());
  UpdateEnabled();
}

void CDBSettings::UpdateEnabled() {
  login_->setEnabled(sqlAuthentication_->isChecked());
  password_->setEnabled(sqlAuthentication_->isChecked());
}

void CDBSettings::Store() {
  const CServerSettings& settings = Settings();
  settings.SetDbServer(server_->text().toStdString());
  settings.SetDbLogin(login_->text().toStdString());
  settings.SetDbAuthentication(windowsAuthentication_->isChecked() ? 1 : 0);
  // Without this test, Store would overwrite the stored password with the field's text even when
  // the user had not replaced it.
  if (password_->IsReplaced()) settings.SetDbPassword(password_->text().toStdString());
  settings.SetDbName(database_->text().toStdString());
  settings.SetDbCommandTimeout(commandTimeout_->value());
}
