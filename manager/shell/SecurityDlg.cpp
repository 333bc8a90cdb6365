/*
 * Asks for the current password and the new one twice, and passes them to the changer it was
 * given. OnOk runs the local checks first and calls the changer only when they pass. A refusal
 * from either step becomes a balloon at a field and leaves the dialog open with its input; only a
 * confirmed change closes it as accepted.
 */
#include "manager/shell/SecurityDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "manager/controls/AccountChecks.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"

namespace {

QLineEdit* MakePasswordEdit(const char* name) {
  auto* edit = new QLineEdit;
  edit->setObjectName(name);
  edit->setMaxLength(CAccountChecks::kPasswordLimit);
  edit->setEchoMode(QLineEdit::Password);
  return edit;
}

}  // namespace

// The changer must not be empty, because OnOk calls it without a test and an empty std::function
// throws.
CSecurityDlg::CSecurityDlg(PasswordChanger change, QWidget* parent) : QDialog(parent), change_(std::move(change)) {
  setObjectName("SecurityDlg");
  setWindowTitle("Security");
  BuildControls();
}

// Runs while the edits still exist, so a balloon does not stay on screen after the dialog is gone,
// however it was closed.
CSecurityDlg::~CSecurityDlg() { balloon_.Hide(); }

void CSecurityDlg::BuildControls() {
  auto* title = new QLabel(QString::fromStdString(LoadResString(str::kChangePassword)));
  title->setObjectName("title");
  title->setTextFormat(Qt::PlainText);
  QFont font = title->font();
  font.setBold(true);
  title->setFont(font);
  // A label does not paint its own background by default, so the white set below shows only with
  // this on.
  title->setAutoFillBackground(true);
  QPalette palette = title->palette();
  palette.setColor(QPalette::Window, Qt::white);
  title->setPalette(palette);
  title->setContentsMargins(8, 8, 8, 8);

  current_ = MakePasswordEdit("currentPassword");
  new_ = MakePasswordEdit("newPassword");
  confirm_ = MakePasswordEdit("confirmPassword");
  auto* form = new QFormLayout;
  form->addRow("Current Password:", current_);
  form->addRow("New Password:", new_);
  form->addRow("Confirm Password: ", confirm_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Ok)->setObjectName("ok");
  buttons->button(QDialogButtonBox::Cancel)->setObjectName("cancel");
  connect(buttons, &QDialogButtonBox::accepted, this, &CSecurityDlg::OnOk);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title);
  layout->addLayout(form);
  layout->addWidget(buttons);
  current_->setMinimumWidth(fontMetrics().horizontalAdvance('x') * 24);
}

void CSecurityDlg::OnOk() {
  const std::string current = current_->text().toStdString();
  const std::string next = new_->text().toStdString();
  // Local refusals return before the changer runs, so they cost no database call.
  if (const auto issue = CAccountChecks::CheckPasswordChange(current, next, confirm_->text().toStdString())) {
    Refuse(*issue);
    return;
  }
  switch (change_(current, next)) {
    case PasswordChangeOutcome::Changed:
      balloon_.Hide();
      accept();
      return;
    case PasswordChangeOutcome::WrongCurrent:
      Refuse(CAccountChecks::WrongCurrentPassword());
      return;
    case PasswordChangeOutcome::Failed:
      return;  // already shown; the user may try again or cancel
  }
}

// Only an issue marked NewPassword goes to the new password's edit; all others are shown at the
// current one, and the confirmation edit never gets a balloon.
void CSecurityDlg::Refuse(const FieldIssue& issue) {
  QLineEdit* field = issue.field == FieldIssue::Field::NewPassword ? new_ : current_;
  balloon_.ShowAtControl(field, issue.caption, issue.text);
}
