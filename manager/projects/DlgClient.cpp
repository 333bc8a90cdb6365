/*
 * Builds a small form and hands its texts back as standard strings. OK runs through OnOk, which
 * accepts only a name that is not blank once trimmed, so GetValues read after that returns a name
 * with content.
 */
#include "manager/projects/DlgClient.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "manager/shell/ClientFormats.h"
#include "manager/shell/ControlLooks.h"
#include "manager/shell/StringTable.h"

CDlgClient::CDlgClient(const QString& caption, QWidget* parent)
    : QDialog(parent), name_(new QLineEdit(this)), additional_(new QPlainTextEdit(this)) {
  setWindowTitle(caption);
  name_->setObjectName(QStringLiteral("name"));
  name_->setMaxLength(kNameLimit);
  additional_->setObjectName(QStringLiteral("additional"));
  auto* nameLabel = new QLabel(QString::fromStdString(FormatRequiredLabel("Name")), this);
  auto* note = new QLabel(QString::fromStdString(LoadResString(61480)), this);
  for (QLabel* label : {nameLabel, note})
    label->setStyleSheet(QStringLiteral("color: rgb(41,100,190); font-weight: bold"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &CDlgClient::OnOk);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QFormLayout(this);
  layout->addRow(nameLabel, name_);
  layout->addRow(tr("Additional information:"), additional_);
  layout->addRow(note);
  layout->addRow(buttons);
  resize(420, 240);
}

// OnOk trims only a copy for its test and leaves the box as typed, so the name is trimmed again
// here: " Acme " passes the test and comes back as "Acme". The additional text keeps its blanks
// and line breaks.
void CDlgClient::GetValues(std::string& name, std::string& additional) const {
  name = TrimString(name_->text().toStdString());
  additional = additional_->toPlainText().toStdString();
}

void CDlgClient::OnOk() {
  if (TrimString(name_->text().toStdString()).empty()) {
    balloon_.ShowRequired(name_, "Name");
    name_->setFocus();
    return;
  }
  accept();
}
