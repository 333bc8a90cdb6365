/*
 * Runs the wizard's mail step around one fields widget, filling it from `values` and copying it
 * back when the page is left or destroyed. No check stands in between, and Finish takes the place
 * of Next while the page is active.
 */
#include "manager/users/UserMailPage.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "manager/users/MasterUserDlg.h"
#include "manager/users/UserMailFields.h"

CUserMailPage::CUserMailPage(QWidget* parent) : CWizardPage(kPageId, parent) {}

bool CUserMailPage::OnInitDialog() {
  fields_ = new CUserMailFields("E-Mail Setup", "Authentification method :");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(fields_);
  return CWizardPage::OnInitDialog();
}

bool CUserMailPage::OnInitPage() {
  fields_->SetValues(values);
  return true;
}

void CUserMailPage::OnSetActive() {
  if (auto* wizard = qobject_cast<CMasterUserDlg*>(Wizard())) {
    wizard->setWindowTitle("E-Mail - Step 2 of 2");
    wizard->ShowNext(false);
    wizard->ShowFinish(true);
  }
  FocusControl(fields_->EmailAddress());
}

bool CUserMailPage::OnKillActive() {
  values = fields_->Values();
  return true;
}

void CUserMailPage::OnDestroyPage() { values = fields_->Values(); }
