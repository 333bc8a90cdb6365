#pragma once
// CWizardPage: the base of every page of a wizard frame (CWizardDialog). The
// frame builds a page when it first shows it (OnInitDialog, then OnInitPage)
// and asks it through the hooks below whether it may be left, where Back and
// Next lead and whether the wizard may finish or close. A page is white with
// black text. The code that runs the wizard owns its pages and keeps them
// alive until the frame's DoModal returns.

#include <QString>
#include <QWidget>

class CWizardDialog;

class CWizardPage : public QWidget {
  Q_OBJECT

 public:
  explicit CWizardPage(int pageId, QWidget* parent = nullptr);
  // A page named after its template; its id stays 0 until AddPage gives one.
  explicit CWizardPage(const QString& templateName, QWidget* parent = nullptr);
  ~CWizardPage() override;

  // Once, right after the page was built; false stops the page change.
  virtual bool OnInitPage() { return true; }
  // Before the frame takes the page down at its end.
  virtual void OnDestroyPage() {}
  // Before the page is hidden, before Finish and before it is taken down;
  // false keeps it shown.
  virtual bool OnKillActive() { return true; }
  // After the page was shown, every time.
  virtual void OnSetActive() {}
  // On Close or Escape; false keeps the wizard open.
  virtual bool OnQueryCancel() { return true; }
  // On Back and Next: -1 stay, 0 the previous (next) page of the list, any
  // other value the page with that id.
  virtual int OnWizardBack() { return 0; }
  virtual int OnWizardNext() { return 0; }
  // On Finish, asked of every page built; false keeps the wizard open.
  virtual bool OnWizardFinish() { return true; }

  // Gives the focus to the control, when there is one.
  void FocusControl(QWidget* control);
  // Gives the focus to the page as a dialog takes it: to its focus proxy, or
  // else to its first control in the Tab order that takes the focus.
  void TakeFocus();
  // The index of the page the frame shows (asked of a shown page).
  int GetPageIndex() const;

  int PageId() const { return m_nPageID; }
  const QString& TemplateName() const { return m_templateName; }
  CWizardDialog* Wizard() const { return m_pWizard; }
  bool IsCreated() const { return m_bCreated; }
  bool IsActive() const { return m_bActive; }

 protected:
  // Builds the page's controls. A page builds its own and then calls this
  // one, which whitens the page and gives a child label named "title" the
  // title look.
  virtual bool OnInitDialog();

 private:
  friend class CWizardDialog;

  // Builds the page into `area` for the frame; the controls are built once
  // and outlive a take-down.
  void Create(CWizardDialog* wizard, QWidget* area);
  void TakeDown();

  CWizardDialog* m_pWizard = nullptr;
  bool m_bCreated = false;
  bool m_bActive = false;
  bool m_bBuilt = false;
  int m_nPageID = 0;
  QString m_templateName;
};
