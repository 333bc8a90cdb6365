/*
 * Wraps the shared account controls as a property page for an existing user. Values go in and out
 * through the controls unchanged, and CheckFields runs the account rules on what is typed,
 * stopping at the first problem.
 */
#include "manager/users/User1Prop.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"
#include "manager/users/UserAccountFields.h"

CUser1Prop::CUser1Prop(QWidget* parent) : QWidget(parent), fields_(new CUserAccountFields(false)) {
  setObjectName("User1Prop");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(fields_);
}

// Runs before the base class deletes the child fields, so the balloon goes while the field it
// points at still exists.
CUser1Prop::~CUser1Prop() { balloon_.Hide(); }

void CUser1Prop::SetValues(const UserAccountValues& values, bool offerAdministrator, const AdministratorLocks& locks) {
  fields_->SetValues(values, offerAdministrator);
  fields_->SetLocks(locks);
}

UserAccountValues CUser1Prop::Values() const { return fields_->Values(); }

bool CUser1Prop::CheckFields() {
  // False marks an existing user, so two empty password boxes pass.
  const AccountProblem problem = CUserAccountRules::CheckAccount(Values(), false);
  switch (problem) {
    case AccountProblem::None:
      return true;
    case AccountProblem::FirstName:
    case AccountProblem::Login: {
      QLineEdit* field = problem == AccountProblem::FirstName ? fields_->FirstName() : fields_->Login();
      field->setFocus();
      balloon_.ShowRequired(field, CUserAccountRules::RequiredFieldName(problem));
      return false;
    }
    // Leaves the two password problems and the missing access level.
    default: {
      QWidget* field = problem == AccountProblem::NoAccessLevel ? static_cast<QWidget*>(fields_->AccessLevel())
                                                                : fields_->Password();
      QMessageBox::warning(this, QString::fromStdString(LoadResString(str::kAppTitle)),
                           QString::fromStdString(CUserAccountRules::ProblemText(problem)));
      // The box is modal, so the focus moves only after it is closed.
      field->setFocus();
      return false;
    }
  }
}
