#pragma once
// CMasterProjectDlg: the frame of the new-project wizard. Its steps choose
// between Next and Finish as they become active; Close (or the close box)
// asks before it drops a project whose name was typed.

#include "manager/controls/WizardDialog.h"

class QLineEdit;

class CMasterProjectDlg : public CWizardDialog {
  Q_OBJECT

 public:
  explicit CMasterProjectDlg(QWidget* parent = nullptr);

  void ShowFinish(bool show);
  void ShowNext(bool show);
  // The first step's name box, which the close question reads.
  void SetNameBox(QLineEdit* nameBox) { nameBox_ = nameBox; }

  bool OnInitDialog() override;
  void OnCancel() override;

 private:
  QLineEdit* nameBox_ = nullptr;
};
