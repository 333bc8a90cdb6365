/*
 * Edits the outgoing mail settings: Load fills the fields from the settings store, Check refuses a
 * bad port, and Store writes the fields back. Store relies on Check having passed, because it has
 * no way to report a bad port itself. The SSL box also rewrites the port field when the user
 * clicks it. The stored password never enters its field, which only learns whether there is one.
 */
#include "server/gui/SMTPSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "server/engine/EngineContext.h"
#include "server/gui/PasswordEdit.h"
#include "server/gui/SettingsChecks.h"

CSMTPSettings::CSMTPSettings(CEngineContext& engine, QWidget* parent)
    : CSettingsPage(engine, parent),
      server_(NewLineEdit("smtpServer")),
      port_(NewLineEdit("smtpPort")),
      method_(new QComboBox(this)),
      ssl_(NewCheckBox(QStringLiteral("This server requires a secure connection (SSL)"), "useSsl")),
      login_(NewLineEdit("smtpLogin")),
      password_(new CPasswordEdit(this)),
      fromName_(NewLineEdit("smtpFrom")),
      fromAddress_(NewLineEdit("smtpAddress")) {
  // The pattern admits digits only, so no sign or blank can be typed. It also admits an empty
  // field and numbers such as 70000, which are left to Check.
  port_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), port_));
  port_->setMaximumWidth(70);
  method_->setObjectName(QStringLiteral("authMethod"));
  // The position of an item is the number stored for the method, Auto being 0 and NTLM 5.
  // Reordering the items or inserting one would change the meaning of settings already stored.
  method_->addItems({QStringLiteral("Auto"), QStringLiteral("None"), QStringLiteral("AUTH_LOGIN"),
                     QStringLiteral("AUTH_PLAIN"), QStringLiteral("CRAM_MD5"), QStringLiteral("NTLM")});
  password_->setObjectName(QStringLiteral("smtpPassword"));

  auto* server = new QGroupBox(this);
  auto* serverForm = new QFormLayout(server);
  serverForm->addRow(QStringLiteral("Outgoing mail server:"), server_);
  serverForm->addRow(QStringLiteral("Port number:"), port_);
  serverForm->addRow(QStringLiteral("Authentification method:"), method_);
  serverForm->addRow(ssl_);
  serverForm->addRow(QStringLiteral("Account name:"), login_);
  serverForm->addRow(QStringLiteral("Password:"), password_);
  auto* personal = new QGroupBox(QStringLiteral("Personal Information"), this);
  auto* personalForm = new QFormLayout(personal);
  personalForm->addRow(QStringLiteral("Name:"), fromName_);
  personalForm->addRow(QStringLiteral("E-mail address:"), fromAddress_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(server);
  layout->addWidget(personal);
  layout->addStretch();

  // clicked comes only from the user, whereas toggled would also fire for SetChecked in Load and
  // replace a stored port such as 587 with the one SSL implies.
  connect(ssl_, &QCheckBox::clicked, this, &CSMTPSettings::OnSslClicked);
}

void CSMTPSettings::Load() {
  const CServerSettings& settings = Settings();
  server_->setText(QString::fromStdString(settings.GetSmtpServer()));
  port_->setText(QString::number(settings.GetSmtpPort()));
  const int method = settings.GetAuthMethod();
  // Any negative number becomes -1, which leaves the combo box without a selection; Store then
  // writes -1 unless the user picks a method.
  method_->setCurrentIndex(method < 0 ? -1 : method);
  SetChecked(ssl_, settings.GetUseSsl());
  login_->setText(QString::fromStdString(settings.GetSmtpLogin()));
  password_->ShowStored(!settings.GetSmtpPassword().empty());
  fromName_->setText(QString::fromStdString(settings.GetSmtpFrom()));
  fromAddress_->setText(QString::fromStdString(settings.GetSmtpAddress()));
}

// A port typed before is overwritten by the one SSL implies.
void CSMTPSettings::OnSslClicked(bool ssl) { port_->setText(QString::number(CSettingsChecks::PortForSsl(ssl))); }

// The port is the one field that can be refused. `field` is set only along with a message, so the
// caller must not read it after an empty result.
QString CSMTPSettings::Check(QWidget** field) {
  const std::optional<QString> error = CSettingsChecks::SmtpPortError(port_->text());
  if (!error) return QString();
  *field = port_;
  return *error;
}

void CSMTPSettings::Store() {
  const CServerSettings& settings = Settings();
  settings.SetSmtpServer(server_->text().toStdString());
  // The 0 stands in for text that is no integer, which Check refuses before it gets here.
  settings.SetSmtpPort(CSettingsChecks::ParseInteger(port_->text()).value_or(0));
  settings.SetSmtpLogin(login_->text().toStdString());
  settings.SetSmtpAddress(fromAddress_->text().toStdString());
  // An untouched field holds mask characters or nothing, and writing that would destroy the stored
  // password. A field the user emptied counts as replaced and stores an empty password.
  if (password_->IsReplaced()) settings.SetSmtpPassword(password_->text().toStdString());
  settings.SetSmtpFrom(fromName_->text().toStdString());
  settings.SetAuthMethod(method_->currentIndex());
  settings.SetUseSsl(CheckedValue(ssl_));
}
