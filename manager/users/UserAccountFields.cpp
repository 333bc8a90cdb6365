/*
 * Builds the account controls and moves a user's values into and out of them. SetValues fills the
 * boxes and rebuilds the level list, and Values reads the same controls back. An edit to the first
 * name, login or a password box recomputes the hint from the account rules and then emits Changed.
 * Whether the user is new is fixed at construction and decides if empty password boxes count as a
 * problem.
 */
#include "manager/users/UserAccountFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "manager/controls/AccessLevelList.h"
#include "manager/controls/ClientFormats.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"
#include "manager/users/UserFieldLooks.h"
#include "ui/XPGroupBox.h"

CUserAccountFields::CUserAccountFields(bool newUser, QWidget* parent) : QWidget(parent), newUser_(newUser) {
  BuildControls();
}

void CUserAccountFields::BuildControls() {
  title_ = new QLabel("General setup for users this application");
  title_->setObjectName("title");
  MakeBold(*title_);
  firstName_ = MakeEdit("firstName", CUserAccountRules::kFirstNameLimit);
  lastName_ = MakeEdit("lastName", 0);
  middleName_ = MakeEdit("middleName", 0);
  login_ = MakeEdit("login", 0);
  password_ = MakeEdit("password", CUserAccountRules::kPasswordLimit);
  password_->setEchoMode(QLineEdit::Password);
  repeatPassword_ = MakeEdit("repeatPassword", CUserAccountRules::kPasswordLimit);
  repeatPassword_->setEchoMode(QLineEdit::Password);
  // For an existing user empty boxes keep the stored password, and the placeholder says so while
  // nothing is typed.
  if (!newUser_) {
    password_->setPlaceholderText("unchanged");
    repeatPassword_->setPlaceholderText("unchanged");
  }
  level_ = new QComboBox;
  level_->setObjectName("accessLevel");
  active_ = new QCheckBox("User has active account");
  active_->setObjectName("active");
  hint_ = new QLabel;
  hint_->setObjectName("hint");
  hint_->setWordWrap(true);
  lockNote_ = new QLabel(CUserAccountRules::kLockedNoteText);
  lockNote_->setObjectName("lockNote");
  lockNote_->setWordWrap(true);
  lockNote_->hide();

  auto* group = new CXPGroupBox("User Setup");
  auto* grid = new QGridLayout(group);
  int row = 0;
  // Takes row by reference and advances it, so the seven labelled fields fill rows 0 to 6 and the
  // active box, hint and lock note follow in 7 to 9.
  auto add = [&](QLabel* label, QWidget* field) {
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row++, 1);
  };
  add(MakeRequiredLabel(FormatRequiredLabel(LoadResString(str::kFirstName)), "firstNameLabel"), firstName_);
  add(new QLabel("Last name:"), lastName_);
  add(new QLabel("Middle name:"), middleName_);
  add(MakeRequiredLabel(FormatRequiredLabel(LoadResString(str::kLogin)), "loginLabel"), login_);
  add(new QLabel("Password:"), password_);
  add(new QLabel("Repeat password:"), repeatPassword_);
  add(new QLabel("Access level:"), level_);
  grid->addWidget(active_, row++, 1);
  grid->addWidget(hint_, row++, 0, 1, 2);
  grid->addWidget(lockNote_, row++, 0, 1, 2);
  grid->setColumnStretch(1, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title_);
  layout->addWidget(group, 1);
  layout->addWidget(MakeRequiredLabel(LoadResString(str::kRequiredFieldsNote), "requiredNote"));

  // These are the text boxes CheckAccount looks at. The signal also fires for setText, so
  // SetValues can emit Changed while the controls are only partly filled.
  for (QLineEdit* edit : {firstName_, login_, password_, repeatPassword_})
    connect(edit, &QLineEdit::textChanged, this, [this] {
      ShowHint();
      emit Changed();
    });
}

void CUserAccountFields::SetValues(const UserAccountValues& values, bool offerAdministrator) {
  firstName_->setText(QString::fromStdString(values.firstName));
  lastName_->setText(QString::fromStdString(values.lastName));
  middleName_->setText(QString::fromStdString(values.middleName));
  login_->setText(QString::fromStdString(values.login));
  password_->setText(QString::fromStdString(values.password));
  repeatPassword_->setText(QString::fromStdString(values.repeatPassword));
  // Cleared first, so that filling the page again does not duplicate the levels.
  level_->clear();
  const CAccessLevelList levels;
  for (int i = 0; i < levels.GetCount(); ++i) {
    const SHORT code = levels.GetCode(static_cast<unsigned>(i));
    if (code == CUserAccountRules::kAdministrator && !offerAdministrator) continue;
    // The code travels as item data because indexes shift when Administrator is left out: the item
    // at index 0 is then no longer code 0.
    level_->addItem(QString::fromStdString(levels.GetName(static_cast<unsigned>(code))), int{code});
  }
  // findData gives -1 for a level not in the list, such as an administrator's when that level is
  // not offered. Nothing is selected then, and CheckAccount reports a missing access level.
  level_->setCurrentIndex(level_->findData(int{values.accessLevel}));
  active_->setChecked(values.active);
  // Needed although the edits trigger it too: textChanged stays silent when a text is set to what
  // it already was.
  ShowHint();
}

UserAccountValues CUserAccountFields::Values() const {
  UserAccountValues values;
  values.firstName = firstName_->text().toStdString();
  values.lastName = lastName_->text().toStdString();
  values.middleName = middleName_->text().toStdString();
  values.login = login_->text().toStdString();
  values.password = password_->text().toStdString();
  values.repeatPassword = repeatPassword_->text().toStdString();
  // Without a selection the item data would convert to 0, which is the administrator's code, so -1
  // is returned explicitly.
  values.accessLevel = level_->currentIndex() < 0 ? SHORT{-1} : static_cast<SHORT>(level_->currentData().toInt());
  values.active = active_->isChecked();
  return values;
}

void CUserAccountFields::SetLocks(const AdministratorLocks& locks) {
  level_->setEnabled(!locks.level);
  active_->setEnabled(!locks.active);
  // One note serves both locks, so either of them shows it.
  lockNote_->setVisible(locks.level || locks.active);
}

// Says why a typed password is not taken yet; the empty fields have their
// required labels and the note.
void CUserAccountFields::ShowHint() {
  // CheckAccount returns only the first problem, so a password hint waits until first name and
  // login are filled: with an empty login, two different passwords show no hint yet.
  const AccountProblem problem = CUserAccountRules::CheckAccount(Values(), newUser_);
  const bool passwordProblem =
      problem == AccountProblem::PasswordTooShort || problem == AccountProblem::PasswordsDiffer;
  hint_->setText(passwordProblem ? QString::fromStdString(CUserAccountRules::ProblemText(problem)) : QString());
}
