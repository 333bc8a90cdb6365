/*
 * Adds three things to the general wizard dialog: focus for the active page, switches for the Next
 * and Finish buttons, and a question before closing.
 */
#include "manager/projects/MasterProjectDlg.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "manager/controls/WizardPage.h"
#include "manager/projects/ProjectRules.h"

CMasterProjectDlg::CMasterProjectDlg(QWidget* parent) : CWizardDialog(QStringLiteral("MasterProject"), parent) {
  resize(900, 440);
  for (int id : {kIdBack, kIdNext, kIdFinish})
    connect(GetButton(id), &QPushButton::clicked, this, [this] {
      // The page is looked up at the time of the click, since the active one changes as the wizard
      // moves on.
      if (CWizardPage* page = GetActivePage()) page->TakeFocus();
    });
}

void CMasterProjectDlg::ShowFinish(bool show) { GetButton(kIdFinish)->setVisible(show); }
void CMasterProjectDlg::ShowNext(bool show) { GetButton(kIdNext)->setVisible(show); }

bool CMasterProjectDlg::OnInitDialog() {
  SetPlaceholder(kIdPlaceholder);
  const bool shown = CWizardDialog::OnInitDialog();
  // No button has been clicked yet, so the first page gets its focus here.
  if (CWizardPage* page = GetActivePage()) page->TakeFocus();
  return shown;
}

// Without a name box no question is asked. Any answer but Yes leaves the wizard open with its
// contents.
void CMasterProjectDlg::OnCancel() {
  if (nameBox_ && CProjectRules::CloseNeedsQuestion(nameBox_->text().toStdString())) {
    const auto answer = QMessageBox::question(this, QStringLiteral("Confirmation"),
                                              QString::fromStdString(CProjectRules::CloseQuestion()),
                                              QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes) return;
  }
  CWizardDialog::OnCancel();
}
