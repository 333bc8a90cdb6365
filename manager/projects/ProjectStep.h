#pragma once
// CProjectStep: one step of the new-project wizard: the picture strip on the
// left and one of the project panes (CProject1, CProject2, CProject3,
// CProjectWebAdDlg) beside it. The step's caption becomes the frame's
// title while it is shown; the last step shows Finish instead of Next.

#include <functional>

#include "manager/controls/WizardPage.h"

class CMasterProjectDlg;

class CProjectStep : public CWizardPage {
  Q_OBJECT

 public:
  struct Hooks {
    std::function<void()> open = {};         // once, when the step is built
    std::function<void()> leave = {};        // on Next, Back and Finish
    std::function<bool()> nextAllowed = {};  // asked when shown and by RefreshNext
  };

  CProjectStep(CMasterProjectDlg& frame, QWidget* pane, const QString& caption, bool last, Hooks hooks);

  void RefreshNext();
  QWidget* Pane() const { return pane_; }

  void OnSetActive() override;
  bool OnKillActive() override;
  bool OnWizardFinish() override;

 protected:
  bool OnInitDialog() override;
  // Steps but the last swallow Enter, so it neither presses a button nor
  // ends the wizard.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  CMasterProjectDlg& frame_;
  QWidget* pane_;
  QString caption_;
  bool last_;
  Hooks hooks_;
};
