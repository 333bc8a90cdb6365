/*
 * Edits a client's name and additional text. The caller fills the fields with SetValues, runs the
 * dialog and reads them back with GetValues, which trims on each call. OnOk stands between the OK
 * button and accept, and lets the dialog close only when some name is left after trimming.
 */
#include "manager/lookup/DlgClient.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "manager/controls/ClientFormats.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"
#include "manager/lookup/DialogLooks.h"

CDlgClient::CDlgClient(const QString& caption, QWidget* parent)
    : QDialog(parent), name_(new QLineEdit(this)), additional_(new QPlainTextEdit(this)) {
  setWindowTitle(caption);
  name_->setObjectName(QStringLiteral("name"));
  // The line edit cuts text at this length, also a name preset through SetValues.
  name_->setMaxLength(kNameLimit);
  additional_->setObjectName(QStringLiteral("additional"));
  additional_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* nameLabel = MakeRequiredLabel(FormatRequiredLabel(LoadResString(str::kName)), this);
  auto* note = MakeRequiredLabel(LoadResString(str::kRequiredFieldsNote), this);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &CDlgClient::OnOk);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* fields = new QFormLayout;
  fields->addRow(nameLabel, name_);
  fields->addRow(new QLabel(tr("Additional Information:"), this));
  fields->addRow(additional_);
  fields->addRow(note);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 10);
  layout->addWidget(MakeDialogHeader(this, QStringLiteral(":/icons/handshake.svg"), LoadResString(str::kClientsNote)));
  auto* body = new QVBoxLayout;
  body->setContentsMargins(12, 6, 12, 0);
  body->addLayout(fields);
  body->addWidget(buttons);
  layout->addLayout(body);
  resize(600, 360);
}

// Takes down a balloon that may still be up when the dialog is destroyed.
CDlgClient::~CDlgClient() { balloon_.Hide(); }

void CDlgClient::SetValues(const std::string& name, const std::string& additional) {
  name_->setText(QString::fromStdString(name));
  additional_->setPlainText(QString::fromStdString(additional));
}

void CDlgClient::GetValues(std::string& name, std::string& additional) const {
  name = TrimString(name_->text().toStdString());
  additional = TrimString(additional_->toPlainText().toStdString());
}

void CDlgClient::OnOk() {
  std::string name;
  std::string additional;
  GetValues(name, additional);
  // The additional text may be empty, so the name alone is tested. Returning before accept is what
  // keeps the dialog open.
  if (name.empty()) {
    balloon_.ShowRequired(name_, LoadResString(str::kName));
    name_->setFocus();
    return;
  }
  // Writing the trimmed texts back leaves " Acme " as "Acme" in the field, the same text GetValues
  // returns.
  SetValues(name, additional);
  accept();
}
