#pragma once
// CMasterUserDlg: the frame of the new-user wizard. Its steps choose between
// "Next >" and "Finish" (only one is shown) when they become active; Back
// gives the focus to the step it returns to, Next leaves it where it is.

#include "manager/controls/WizardDialog.h"

class CMasterUserDlg : public CWizardDialog {
  Q_OBJECT

 public:
  static constexpr int kTemplateId = 0;

  explicit CMasterUserDlg(QWidget* parent = nullptr);

  bool OnInitDialog() override;
  // Shows or hides the one button, leaving the other alone. Enter presses
  // the one of "Next >" and "Finish" that is shown.
  void ShowFinish(bool show);
  void ShowNext(bool show);

  // The page opened first (0 after construction).
  void SetStartIndex(int index) { m_nStartIndex = index; }

 private:
  void FocusActivePage();
  void DefaultToShownButton();

  int m_nStartIndex = 0;
};
