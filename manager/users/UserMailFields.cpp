/*
 * Lays out the controls of an outgoing mail account and moves a UserMailValues into and out of
 * them. The constructor builds all controls first; the labels of the markable fields start empty
 * and get their wording, colour and weight from SetRequiredMarks, so that call has to come second.
 * The method list carries each method's code as item data, and reading and writing go by that
 * code, not by position. Text is passed on as typed: nothing is trimmed or checked here.
 */
#include "manager/users/UserMailFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include "manager/controls/ClientFormats.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"
#include "manager/users/AuthMethodList.h"
#include "manager/users/UserFieldLooks.h"
#include "ui/XPGroupBox.h"

namespace {

constexpr const char* kEmailName = "E-Mail address";
constexpr const char* kAccountName = "Account name";
constexpr const char* kServerName = "Outgoing mail server";

// Sets all three properties in both cases, so a label can switch back and forth. With required
// false, "Account name" becomes "Account name:" in black and normal weight.
void SetLabel(QLabel& label, const char* name, bool required) {
  label.setText(QString::fromStdString(required ? FormatRequiredLabel(name) : std::string(name) + ":"));
  QPalette palette = label.palette();
  palette.setColor(QPalette::WindowText, required ? QColor(41, 100, 190) : QColor(Qt::black));
  label.setPalette(palette);
  QFont font = label.font();
  font.setBold(required);
  label.setFont(font);
}

}  // namespace

CUserMailFields::CUserMailFields(const QString& groupTitle, const QString& authLabel, QWidget* parent)
    : QWidget(parent) {
  BuildControls(groupTitle, authLabel);
  SetRequiredMarks(false);
}

void CUserMailFields::BuildControls(const QString& groupTitle, const QString& authLabel) {
  auto* title = new QLabel(QString::fromStdString(LoadResString(str::kSmtpConfiguration)));
  title->setObjectName("title");
  MakeBold(*title);
  email_ = MakeEdit("emailAddress", 0);
  login_ = MakeEdit("accountName", 0);
  password_ = MakeEdit("smtpPassword", 0);
  password_->setEchoMode(QLineEdit::Password);
  server_ = MakeEdit("server", 0);
  port_ = new QSpinBox;
  port_->setObjectName("port");
  // setValue clamps to this range, so the box never holds a port below 0 or above kPortLimit, and
  // Values() can cast it to unsigned.
  port_->setRange(0, static_cast<int>(CUserAccountRules::kPortLimit));
  auth_ = new QComboBox;
  auth_->setObjectName("authType");
  const CAuthMethodList methods;
  // The code is stored as an int because SetValues looks it up as an int and Values() reads it
  // back with toInt.
  for (int i = 0; i < methods.GetCount(); ++i)
    auth_->addItem(QString::fromStdString(methods.GetName(static_cast<unsigned>(i))),
                   int{methods.GetCode(static_cast<unsigned>(i))});
  ssl_ = new QCheckBox("This server requires a secure connection (SSL)");
  ssl_->setObjectName("ssl");
  // setChecked does not emit clicked, as it would toggled. SetValues can therefore tick the box
  // and keep a stored port such as 2525, while a click by the user replaces the port.
  connect(ssl_, &QCheckBox::clicked, this,
          [this](bool on) { port_->setValue(static_cast<int>(CUserAccountRules::SmtpPortForSsl(on))); });
  // Mail with a login is refused by a server without TLS; the page says so
  // before the first send does.
  auto* tlsNote = new QLabel(
      "An account with a login needs a mail server that offers TLS (STARTTLS, or SSL on its own port with SSL "
      "ticked): the password is never sent in clear. Without TLS, choose the authentication method NONE.");
  tlsNote->setObjectName("tlsNote");
  tlsNote->setWordWrap(true);
  tlsNote->setTextFormat(Qt::PlainText);
  emailLabel_ = new QLabel;
  loginLabel_ = new QLabel;
  serverLabel_ = new QLabel;
  note_ = MakeRequiredLabel(LoadResString(str::kRequiredFieldsNote), "requiredNote");

  auto* group = new CXPGroupBox(groupTitle);
  auto* grid = new QGridLayout(group);
  int row = 0;
  // Both widgets must land in the same row, so row moves on only in the second call.
  auto add = [&](QLabel* label, QWidget* field) {
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row++, 1);
  };
  add(emailLabel_, email_);
  add(loginLabel_, login_);
  add(new QLabel("Password:"), password_);
  add(serverLabel_, server_);
  add(new QLabel("Server port number:"), port_);
  add(new QLabel(authLabel), auth_);
  grid->addWidget(ssl_, row++, 1);
  grid->addWidget(tlsNote, row++, 1);
  grid->setRowStretch(row, 1);  // the spare height below the fields, not between them
  grid->setColumnStretch(1, 1);

  // The widgets were made without a parent; this layout and the group's grid give them one, which
  // also deletes them.
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title);
  layout->addWidget(group, 1);
  layout->addWidget(note_);
}

// Only the hints of the box change, not its text. The empty box has its effect later, when
// CUserRecord::PutMail skips the password.
void CUserMailFields::KeepStoredPassword() {
  // The database keeps a stored password for an empty box only while the
  // account stays where it was (server, port, login and SSL).
  password_->setPlaceholderText("kept while server, port, account and SSL stay");
  password_->setToolTip(
      "Left empty, the stored password is kept as long as the server, port, account name and SSL box stay as "
      "they are. Change any of them and type the password again: otherwise no password is stored.");
}

void CUserMailFields::SetRequiredMarks(bool required) {
  SetLabel(*emailLabel_, kEmailName, required);
  SetLabel(*loginLabel_, kAccountName, required);
  SetLabel(*serverLabel_, kServerName, required);
  note_->setVisible(required);
}

void CUserMailFields::SetValues(const UserMailValues& values) {
  email_->setText(QString::fromStdString(values.emailAddress));
  login_->setText(QString::fromStdString(values.smtpLogin));
  password_->setText(QString::fromStdString(values.smtpPassword));
  server_->setText(QString::fromStdString(values.smtpServer));
  port_->setValue(static_cast<int>(values.smtpPort));
  // findData gives -1 for a code that is not in the list. The first entry is chosen then, because
  // index -1 would leave nothing selected and make Values() return code 0.
  const int method = auth_->findData(int{values.authType});
  auth_->setCurrentIndex(method < 0 ? 0 : method);
  ssl_->setChecked(values.ssl);
}

UserMailValues CUserMailFields::Values() const {
  UserMailValues values;
  values.emailAddress = email_->text().toStdString();
  values.smtpLogin = login_->text().toStdString();
  values.smtpPassword = password_->text().toStdString();
  values.smtpServer = server_->text().toStdString();
  values.smtpPort = static_cast<unsigned>(port_->value());
  values.authType = static_cast<SHORT>(auth_->currentData().toInt());
  values.ssl = ssl_->isChecked();
  return values;
}
