#include "manager/users/MasterUserDlg.h"

#include <QPushButton>

#include "manager/controls/WizardPage.h"

CMasterUserDlg::CMasterUserDlg(QWidget* parent) : CWizardDialog(QStringLiteral("MasterUserDlg"), parent) {
  setObjectName("MasterUserDlg");
  // 358 x 221 dialog units of an 8-point font.
  resize(540, 460);
  // Connected after the frame's own Back, so the focus follows the page change.
  connect(GetButton(kIdBack), &QPushButton::clicked, this, &CMasterUserDlg::FocusActivePage);
}

bool CMasterUserDlg::OnInitDialog() {
  SetPlaceholder(kIdPlaceholder);
  CWizardDialog::OnInitDialog();
  // The frame's own set-up turns Next on; the first step decides again.
  if (CWizardPage* first = GetActivePage()) first->OnSetActive();
  if (m_nStartIndex >= GetPageCount()) m_nStartIndex = 0;
  if (m_nStartIndex > 0) {
    SetActivePage(m_nStartIndex);
    EnableBack(true);
  }
  FocusActivePage();
  return true;
}

void CMasterUserDlg::ShowFinish(bool show) {
  GetButton(kIdFinish)->setVisible(show);
  DefaultToShownButton();
}

void CMasterUserDlg::ShowNext(bool show) {
  GetButton(kIdNext)->setVisible(show);
  DefaultToShownButton();
}

void CMasterUserDlg::DefaultToShownButton() {
  // Enter presses the default button, and only while it is enabled.
  QPushButton* finish = GetButton(kIdFinish);
  const bool finishShown = !finish->isHidden();
  finish->setDefault(finishShown);
  GetButton(kIdNext)->setDefault(!finishShown);
}

void CMasterUserDlg::FocusActivePage() {
  if (CWizardPage* page = GetActivePage()) page->TakeFocus();
}
