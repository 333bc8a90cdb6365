/*
 * Runs the wizard's account step around one fields widget. The values go from `values` into the
 * controls when the page is initialized and come back when it is left or destroyed, so the caller
 * reads the struct and not the controls. Next is worked out again on activation and on each
 * Changed signal.
 */
#include "manager/users/UserGeneralPage.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "manager/users/MasterUserDlg.h"
#include "manager/users/UserAccountFields.h"

CUserGeneralPage::CUserGeneralPage(QWidget* parent) : CWizardPage(kPageId, parent) {}

bool CUserGeneralPage::OnInitDialog() {
  fields_ = new CUserAccountFields(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(fields_);
  setFocusProxy(fields_->FirstName());
  connect(fields_, &CUserAccountFields::Changed, this, &CUserGeneralPage::UpdateNext);
  return CWizardPage::OnInitDialog();
}

bool CUserGeneralPage::OnInitPage() {
  // A new user is never made an administrator here.
  fields_->SetValues(values, false);
  return true;
}

void CUserGeneralPage::OnSetActive() {
  if (auto* wizard = qobject_cast<CMasterUserDlg*>(Wizard())) {
    wizard->setWindowTitle("General Setup - Step 1 of 2");
    wizard->ShowNext(true);
    wizard->ShowFinish(false);
  }
  UpdateNext();
}

bool CUserGeneralPage::OnKillActive() {
  values = fields_->Values();
  return true;
}

void CUserGeneralPage::OnDestroyPage() { values = fields_->Values(); }

void CUserGeneralPage::UpdateNext() {
  // The button follows the page on show, so a change made while this page is inactive leaves it
  // alone.
  if (Wizard() && IsActive()) Wizard()->EnableNext(CUserAccountRules::CanGoNext(fields_->Values()));
}
