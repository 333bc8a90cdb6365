/*
 * Edits one mailbox through a working copy, account_. ReadControls and ShowValues move all its
 * fields together between the copy and the controls. An SSL click and OK both start by reading the
 * controls, then pass the copy to CAccountChecks, and show it again unless OK is refused.
 */
#include "manager/projects/Pop3AccountDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "manager/controls/ClientFormats.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"

namespace {

QLineEdit* MakeEdit(const char* name, int limit) {
  auto* edit = new QLineEdit;
  edit->setObjectName(name);
  // The limit also cuts texts set by code, so a longer preset is shortened when shown and read
  // back in that form.
  edit->setMaxLength(limit);
  return edit;
}

// Bold blue, as the required fields are named.
QLabel* MakeRequiredLabel(const QString& text) {
  auto* label = new QLabel(text);
  // QLabel otherwise guesses the format, and a text that looks like markup would be rendered as
  // such.
  label->setTextFormat(Qt::PlainText);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor(41, 100, 190));
  label->setPalette(palette);
  return label;
}

}  // namespace

CPop3AccountDlg::CPop3AccountDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("Pop3AccountDlg");
  setWindowTitle("E-mail");
  BuildControls();
  // Shows the default values of Pop3Account until SetAccount replaces them.
  ShowValues();
}

// Hides the balloon while the address box it is shown at still exists; child widgets are deleted
// later, by the base class.
CPop3AccountDlg::~CPop3AccountDlg() { balloon_.Hide(); }

void CPop3AccountDlg::BuildControls() {
  email_ = MakeEdit("email", Pop3Account::kTextLimit);
  server_ = MakeEdit("server", Pop3Account::kTextLimit);
  accountName_ = MakeEdit("accountName", Pop3Account::kTextLimit);
  password_ = MakeEdit("password", Pop3Account::kTextLimit);
  password_->setEchoMode(QLineEdit::Password);
  port_ = new QSpinBox;
  port_->setObjectName("port");
  // A QSpinBox stops at 99 by default, so without this range a port such as 110 would turn into
  // 99.
  port_->setRange(0, Pop3Account::kPortLimit);
  ssl_ = new QCheckBox("This server requires a secure connection (SSL)");
  ssl_->setObjectName("ssl");
  // clicked comes only from the user, while toggled would also fire when ShowValues sets the box.
  // Loading an account with SSL on therefore leaves its port as it was given.
  connect(ssl_, &QCheckBox::clicked, this, &CPop3AccountDlg::OnSslClicked);

  auto* emailLabel = MakeRequiredLabel(QString::fromStdString(FormatRequiredLabel(LoadResString(str::kEmailAddress))));
  emailLabel->setObjectName("emailLabel");
  auto* note = MakeRequiredLabel(QString::fromStdString(LoadResString(str::kRequiredFieldsNote)));
  note->setObjectName("requiredNote");

  auto* group = new QGroupBox;
  auto* form = new QFormLayout(group);
  form->addRow(emailLabel);
  form->addRow(email_);
  form->addRow("Incoming mail server (POP3):", server_);
  form->addRow("Account name:", accountName_);
  form->addRow("Password:", password_);
  form->addRow("Server port number:", port_);
  form->addRow(ssl_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Ok)->setObjectName("ok");
  buttons->button(QDialogButtonBox::Cancel)->setObjectName("cancel");
  connect(buttons, &QDialogButtonBox::accepted, this, &CPop3AccountDlg::OnOk);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addWidget(note);
  layout->addWidget(buttons);
  // The width follows the font: with an "x" 7 pixels wide the box is at least 252 pixels.
  email_->setMinimumWidth(fontMetrics().horizontalAdvance('x') * 36);
}

void CPop3AccountDlg::SetAccount(const Pop3Account& account) {
  account_ = account;
  ShowValues();
}

void CPop3AccountDlg::ReadControls() {
  account_.email = email_->text().toStdString();
  account_.server = server_->text().toStdString();
  account_.account = accountName_->text().toStdString();
  account_.password = password_->text().toStdString();
  // The spin box starts at 0, so the value is never negative and the cast keeps it.
  account_.port = static_cast<unsigned>(port_->value());
  account_.ssl = ssl_->isChecked();
}

void CPop3AccountDlg::ShowValues() {
  email_->setText(QString::fromStdString(account_.email));
  server_->setText(QString::fromStdString(account_.server));
  accountName_->setText(QString::fromStdString(account_.account));
  password_->setText(QString::fromStdString(account_.password));
  port_->setValue(static_cast<int>(account_.port));
  ssl_->setChecked(account_.ssl);
}

// The check box already has its new state when this runs, so PortForSsl gets the new SSL choice
// and the port now in the box. Reading all controls first keeps unsaved edits in the other fields,
// which ShowValues would otherwise overwrite with older values.
void CPop3AccountDlg::OnSslClicked() {
  ReadControls();
  account_.port = CAccountChecks::PortForSsl(account_.ssl, account_.port);
  ShowValues();
}

// account_ takes the typed values even if the check refuses them, and an SSL click changes it too.
// After Cancel it may therefore differ from what the caller set, so GetAccount is meant to be read
// only after Accepted.
void CPop3AccountDlg::OnOk() {
  ReadControls();
  if (auto issue = CAccountChecks::CheckPop3Account(account_)) {
    balloon_.ShowAtControl(email_, issue->caption, issue->text);
    email_->setFocus();
    return;
  }
  ShowValues();
  balloon_.Hide();
  accept();
}
