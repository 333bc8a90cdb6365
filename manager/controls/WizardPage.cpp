/*
 * Gives a wizard page its look, its focus handling and its attachment to the frame. The frame
 * calls Create before the first showing and TakeDown at the end; the controls are built only in
 * the first Create, so their contents survive a later run.
 */
#include "manager/controls/WizardPage.h"

#include <QGridLayout>
#include <QLabel>

#include "manager/controls/ClientHelpers.h"
#include "manager/controls/WizardDialog.h"

// An explicit hide keeps the page from appearing together with its parent; ShowPage shows it.
CWizardPage::CWizardPage(int pageId, QWidget* parent) : QWidget(parent), m_nPageID(pageId) { hide(); }

CWizardPage::CWizardPage(const QString& templateName, QWidget* parent) : QWidget(parent), m_templateName(templateName) {
  hide();
}

CWizardPage::~CWizardPage() = default;

void CWizardPage::FocusControl(QWidget* control) {
  if (control) control->setFocus();
}

void CWizardPage::TakeFocus() {
  if (!focusProxy())
    for (QWidget* control = nextInFocusChain(); control != this; control = control->nextInFocusChain())
      if (isAncestorOf(control) && (control->focusPolicy() & Qt::TabFocus) && control->isEnabled() &&
          control->isVisibleTo(this))
        return control->setFocus(Qt::TabFocusReason);
  // Reached with a focus proxy, to which Qt hands the focus on, or when no control qualifies.
  setFocus(Qt::TabFocusReason);
}

int CWizardPage::GetPageIndex() const { return m_pWizard ? m_pWizard->GetActiveIndex() : -1; }

bool CWizardPage::OnInitDialog() {
  QPalette colours = palette();
  for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
    colours.setColor(role, Qt::white);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    colours.setColor(role, Qt::black);
  setPalette(colours);
  setAutoFillBackground(true);
  if (auto* title = findChild<QLabel*>("title")) SetTitleLabel(*title, title->text().toStdString());
  return true;
}

void CWizardPage::Create(CWizardDialog* wizard, QWidget* area) {
  setParent(area);
  hide();
  // Pages share one grid cell, so each fills the same area.
  if (auto* grid = qobject_cast<QGridLayout*>(area->layout())) grid->addWidget(this, 0, 0);
  m_pWizard = wizard;
  m_bCreated = true;
  if (!m_bBuilt) {
    m_bBuilt = true;
    OnInitDialog();
  }
}

void CWizardPage::TakeDown() {
  hide();
  // Detached from the area, the page is not deleted along with the frame.
  setParent(nullptr);
  m_bCreated = false;
  m_bActive = false;
}
