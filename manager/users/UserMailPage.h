#pragma once
// CUserMailPage: step 2 of the new-user wizard, the outgoing mail account.
// Nothing on it is required; the values stay in `values` after the wizard ends.

#include "manager/controls/WizardPage.h"
#include "manager/users/UserAccountRules.h"

class CUserMailFields;

class CUserMailPage : public CWizardPage {
  Q_OBJECT

 public:
  static constexpr int kPageId = 133;

  explicit CUserMailPage(QWidget* parent = nullptr);

  bool OnInitPage() override;
  void OnSetActive() override;
  bool OnKillActive() override;
  void OnDestroyPage() override;

  CUserMailFields* Fields() const { return fields_; }

  UserMailValues values;

 protected:
  bool OnInitDialog() override;

 private:
  CUserMailFields* fields_ = nullptr;
};
