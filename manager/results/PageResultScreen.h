#pragma once
// CPageResultScreen: the "Result Screen" tab of the result form. It holds the
// shown candidate collection, lists one row per candidate and, below, the
// shown candidate's skills with the searched ones first. The row under the
// selection mark is the shown candidate: each change of it fills the other
// pages through the form. It also removes candidates and stores an edited
// resume through the refresh worker.

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "flow/NLFlow.h"
#include "manager/results/ResultSelection.h"

class CFormResult;
class CRecordListCtrl;
class CSkillListCtrl;
class QMenu;

class CPageResultScreen : public QWidget, public CResultSelection {
  Q_OBJECT

 public:
  explicit CPageResultScreen(CFormResult& form, QWidget* parent = nullptr);
  ~CPageResultScreen() override;

  // Shows a collection: the pages are cleared, one row per candidate, the
  // first row shown.
  void FillList(ComPtr<ICandidates> candidates);
  // Shows the one candidate with that id, its message pages opened at the
  // message; failures are shown or logged here.
  void Find(LONG messageId, LONG candidateId);
  // The candidate of the selected row; null when there is none.
  ComPtr<ICandidate> GetCandidate();
  // Shows the candidate of the selected row on every page; with
  // onlyIfChanged, nothing when that row is already shown.
  void Step(bool onlyIfChanged);
  // Reads the selected candidate again as the database holds it now (after
  // another user changed it): the result's record is replaced by a fresh
  // one and the pages show it.
  void ReloadSelected();
  // Reads every listed candidate again as the database holds it now: each
  // row shows the stored values when next painted, and the shown
  // candidate's pages are filled again; the selection stays.
  void ReloadAll();
  // 0 first, 1 previous, 2 next, 3 last row (as the list shows them).
  void MoveTo(int code);
  // Rewrites the selected row's name, location, education, job title and experience.
  void UpdateList(ICandidate& candidate);
  void FillSkills(ICandidate& candidate);
  void Clear();
  // The skills the search asked for, by name, listed first for every candidate.
  void SetSearchedSkills(std::vector<std::string> names);
  // Removes the selected candidate when the logged-on user may.
  void Delete();
  // Stores the edited texts in the shown candidate and parses the resume
  // again on a worker; the window is disabled meanwhile.
  void StoreResume(const QString& resumeText, const QString& attachText);
  // The addresses "Reply to All" would write to, one message each.
  std::vector<std::string> BroadcastAddresses();
  // "Reply": the Send E-mail dialog to the selected candidate's address.
  void OnMail();
  // "Reply to All": the Send E-mail dialog, one message per listed address.
  void OnBroadcast();
  // "Import": the import wizard over this page's collection and list; after
  // each run the result form shows the last row.
  void OnImport();
  // "Export": the export wizard over this page's collection.
  void OnExport();

  // The list's popup menu: reply, reply to all, find inside the inbox,
  // import, export, remove; each entry runs its command through the main
  // window and is enabled only when the main window would run it now.
  std::unique_ptr<QMenu> CreatePopupMenu();

  int RowCount() const;
  int SelectionMark() const;
  int ShownRow() const { return shownRow_; }
  LONG MessageId() const { return messageId_; }
  CRecordListCtrl& ResultList() const { return *list_; }
  CSkillListCtrl& SkillsList() const { return *skills_; }

  // CResultSelection
  ComPtr<ICandidate> SelectedCandidate() override;
  ComPtr<ICandidates> ResultCollection() override;
  void SetSelectedRowText(int column, const QString& text) override;
  void RefreshMessages() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void AddColumns();
  // The columns share the lists' width, so that no list scrolls sideways.
  void FitColumns();
  ComPtr<ICandidate> CandidateAtMark(bool checkCount);
  void ShowPopupMenu(const QPoint& position);

  CFormResult& form_;
  ComPtr<ICandidates> candidates_;
  LONG messageId_ = 0;
  CRecordListCtrl* list_;
  CSkillListCtrl* skills_;
  int shownRow_ = -1;
  // Set while the page moves the selection itself and shows the row once after.
  bool movingSelection_ = false;
  std::vector<std::string> searchedSkills_;
};
