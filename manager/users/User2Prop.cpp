/*
 * Wraps the shared mail controls as a property page and checks that the required ones are filled.
 * SetValues decides whether anything is required. IsComplete and CheckFields both rely on
 * FirstEmptyRequired, so the silent check and the one with a balloon cannot disagree.
 */
#include "manager/users/User2Prop.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "manager/users/UserMailFields.h"

CUser2Prop::CUser2Prop(QWidget* parent)
    : QWidget(parent), fields_(new CUserMailFields("E-mail Setup", "Authentification Method:")) {
  setObjectName("User2Prop");
  fields_->KeepStoredPassword();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(fields_);
}

CUser2Prop::~CUser2Prop() { balloon_.Hide(); }

void CUser2Prop::SetValues(const UserMailValues& values, bool required) {
  required_ = required;
  fields_->SetValues(values);
  fields_->SetRequiredMarks(required);
}

UserMailValues CUser2Prop::Values() const { return fields_->Values(); }

std::pair<QLineEdit*, const char*> CUser2Prop::FirstEmptyRequired() const {
  // Without the required marks the page passes even when it is empty.
  if (!required_) return {nullptr, nullptr};
  // The order decides what is reported: with address and server both empty, the address comes
  // first.
  const std::pair<QLineEdit*, const char*> required[] = {{fields_->EmailAddress(), "E-Mail address"},
                                                         {fields_->AccountName(), "Account name"},
                                                         {fields_->Server(), "Outgoing mail server"}};
  for (const auto& field : required)
    if (CUserAccountRules::TrimRight(field.first->text().toStdString()).empty()) return field;
  return {nullptr, nullptr};
}

bool CUser2Prop::IsComplete() const { return FirstEmptyRequired().first == nullptr; }

bool CUser2Prop::CheckFields() {
  // A null field means nothing is missing, and the name is then null too.
  const auto [field, name] = FirstEmptyRequired();
  if (!field) return true;
  field->setFocus();
  balloon_.ShowRequired(field, name);
  return false;
}
