#pragma once
// CWizardDialog: the modal frame of the client's wizards. It shows the pages
// added to it one at a time in its page area, above the buttons "< Back",
// "Next >", "Finish" and "Close", and moves between them as the pages' hooks
// answer (see CWizardPage and CWizardRoute). DoModal gives kIdFinish after
// Finish and IDCANCEL after Close or Escape. A frame of the client derives
// from it, and its OnInitDialog calls this one.

#include <QDialog>
#include <QString>
#include <vector>

#include "manager/controls/WizardRoute.h"

class CWizardPage;
class QHBoxLayout;
class QPushButton;

class CWizardDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kIdBack = 12323;
  static constexpr int kIdNext = 12324;
  static constexpr int kIdFinish = 12325;
  static constexpr int kIdClose = 2;
  static constexpr int kIdPlaceholder = 1279;

  explicit CWizardDialog(int templateId, QWidget* parent = nullptr);
  explicit CWizardDialog(const QString& templateName, QWidget* parent = nullptr);
  ~CWizardDialog() override;

  // Appends a page, which the caller keeps alive, and gives it its id.
  void AddPage(CWizardPage* page, int pageId);
  // The child widget whose object name is the id receives the pages; the
  // frame's own page area when there is none.
  void SetPlaceholder(int controlId);

  // OnInitDialog, the modal run, then OnDestroy; gives how the wizard ended.
  int DoModal();
  // Shows the first page and sets the buttons for it.
  virtual bool OnInitDialog();

  // Builds the page on its first showing, hides the shown page (unless it
  // refuses) and shows this one.
  bool ShowPage(CWizardPage* page);
  bool HideActivePage();
  // Takes down a built page unless its OnKillActive refuses.
  bool DestroyPage(CWizardPage* page);
  bool ShowFirstPage();
  // Shows the page after the shown one; Back goes on when it was shown.
  void ShowNextPage();
  bool ShowPageById(int pageId);
  // Show a page without touching the buttons; false only for no page at the index.
  bool SetActivePage(int index);
  bool SetActivePage(CWizardPage* page);

  CWizardPage* GetActivePage() const;
  CWizardPage* FindPage(int pageId) const;
  CWizardPage* GetPage(int index) const;
  int GetActiveIndex() const;
  int GetPageCount() const;
  int GetPageIndex(const CWizardPage* page) const;

  void EnableBack(bool enable);
  void EnableNext(bool enable);
  void EnableFinish(bool enable);
  void SetTitle(const QString& title);
  void SetTitle(int stringId);
  void SetNextText(const QString& text);
  void SetFinishText(const QString& text);
  void SetFinishText(int stringId);
  // Finish shown and Next hidden, or the reverse.
  void ShowFinish(bool show);
  // The button with that id (kIdBack, kIdNext, kIdFinish, kIdClose), else null.
  QPushButton* GetButton(int id) const;

  void OnBack();
  void OnNext();
  void OnFinish();
  // Close and Escape: ends with IDCANCEL when every built page agrees.
  virtual void OnCancel();
  // Takes every page down, in list order.
  virtual void OnDestroy();

  void reject() override;

 protected:
  // The row of the buttons, the stretch first: a frame adds its own
  // buttons or a status line there.
  QHBoxLayout* ButtonRow() const { return m_buttonRow; }

 private:
  void BuildFrame();
  void Move(CWizardRoute::Direction direction, int answer);
  void Apply(const WizardButtons& buttons);
  QWidget* PlaceholderWidget() const;
  std::vector<int> PageIds() const;

  std::vector<CWizardPage*> m_pages;
  int m_nPlaceholderID = 0;
  int m_nTemplateID = 0;
  QString m_templateName;
  QWidget* m_area = nullptr;
  QPushButton* m_back = nullptr;
  QPushButton* m_next = nullptr;
  QPushButton* m_finish = nullptr;
  QPushButton* m_close = nullptr;
  QHBoxLayout* m_buttonRow = nullptr;
};
