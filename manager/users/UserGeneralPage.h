#pragma once
// CUserGeneralPage: step 1 of the new-user wizard, the account. Next is on
// only while the account can be taken (CUserAccountRules::CanGoNext); the
// values stay in `values` after the wizard ends.

#include "manager/controls/WizardPage.h"
#include "manager/users/UserAccountRules.h"

class CUserAccountFields;

class CUserGeneralPage : public CWizardPage {
  Q_OBJECT

 public:
  static constexpr int kPageId = 165;

  explicit CUserGeneralPage(QWidget* parent = nullptr);

  bool OnInitPage() override;
  void OnSetActive() override;
  bool OnKillActive() override;
  void OnDestroyPage() override;

  CUserAccountFields* Fields() const { return fields_; }

  UserAccountValues values;

 protected:
  bool OnInitDialog() override;

 private:
  void UpdateNext();

  CUserAccountFields* fields_ = nullptr;
};
