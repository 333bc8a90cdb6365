/*
 * Edits one message template, with a spelling check on its letter text. SetValues presets the
 * fields, OnOk tests and trims them, and GetValues hands them back after the dialog is accepted.
 * The spelling helper works on the letter's editor and is started by the first show event, before
 * the user can press the Spelling button.
 */
#include "manager/lookup/DlgMailPattern.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "manager/controls/ClientFormats.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"
#include "manager/lookup/DialogLooks.h"
#include "ui/TipButton.h"

// Members are initialised in declaration order, so letter_ must stay declared before spelling_,
// which takes the editor in its constructor.
CDlgMailPattern::CDlgMailPattern(const QString& caption, QWidget* parent)
    : QDialog(parent),
      name_(new QLineEdit(this)),
      subject_(new QLineEdit(this)),
      letter_(new QPlainTextEdit(this)),
      spelling_(letter_) {
  setWindowTitle(caption);
  name_->setObjectName(QStringLiteral("name"));
  name_->setMaxLength(kNameLimit);
  subject_->setObjectName(QStringLiteral("subject"));
  letter_->setObjectName(QStringLiteral("letter"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &CDlgMailPattern::OnOk);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* spell = new CTipButton("Spelling", this);
  spell->setObjectName("spelling");
  spell->SetTooltip("Spell checker");
  spell->setIcon(QIcon(":/icons/spell-check.svg"));
  // Push buttons in a dialog are auto-default unless told otherwise; without this, Enter could
  // start the spelling check instead of pressing OK.
  spell->setAutoDefault(false);
  connect(spell, &QPushButton::clicked, this, [this] { spelling_.SpellCheck(); });

  auto* fields = new QFormLayout;
  fields->addRow(MakeRequiredLabel(FormatRequiredLabel(LoadResString(str::kName)), this), name_);
  fields->addRow(new QLabel(tr("Subject:"), this), subject_);
  fields->addRow(MakeRequiredLabel(FormatRequiredLabel(LoadResString(str::kTemplateText)), this));
  fields->addRow(letter_);
  fields->addRow(MakeRequiredLabel(LoadResString(str::kRequiredFieldsNote), this));
  auto* body = new QVBoxLayout;
  body->setContentsMargins(12, 6, 12, 0);
  body->addLayout(fields);
  auto* buttonRow = new QHBoxLayout;
  buttonRow->addWidget(spell);
  buttonRow->addWidget(buttons, 1);
  body->addLayout(buttonRow);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 10);
  layout->addWidget(MakeDialogHeader(this, QStringLiteral(":/icons/mail.svg"), "Writing pre-made message templates"));
  layout->addLayout(body);
  resize(600, 460);
}

CDlgMailPattern::~CDlgMailPattern() { balloon_.Hide(); }

void CDlgMailPattern::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A show event comes each time the dialog is shown again, so the flag lets InitSpell run just
  // once per dialog object.
  if (started_) return;
  started_ = true;
  spelling_.InitSpell();
}

// The letter comes before the subject here and in GetValues, unlike the order on screen. All three
// are strings, so the compiler does not notice a swap.
void CDlgMailPattern::SetValues(const std::string& name, const std::string& letter, const std::string& subject) {
  name_->setText(QString::fromStdString(name));
  letter_->setPlainText(QString::fromStdString(letter));
  subject_->setText(QString::fromStdString(subject));
}

void CDlgMailPattern::GetValues(std::string& name, std::string& letter, std::string& subject) const {
  name = TrimString(name_->text().toStdString());
  letter = TrimString(letter_->toPlainText().toStdString());
  subject = TrimString(subject_->text().toStdString());
}

void CDlgMailPattern::OnOk() {
  std::string name;
  std::string letter;
  std::string subject;
  GetValues(name, letter, subject);
  // The name is tested first, so when both required texts are blank the balloon points at the
  // name. The subject may stay empty.
  if (name.empty()) {
    balloon_.ShowRequired(name_, LoadResString(str::kName));
    name_->setFocus();
    return;
  }
  if (letter.empty()) {
    balloon_.ShowRequired(letter_, LoadResString(str::kTemplateText));
    letter_->setFocus();
    return;
  }
  SetValues(name, letter, subject);
  accept();
}
