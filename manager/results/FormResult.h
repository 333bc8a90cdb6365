#pragma once
// CFormResult: the result screen (page 4): one candidate collection on six
// tabs, with a title line giving the shown candidate's position. It routes
// the commands that act on "the shown candidate" to its pages and fills the
// profile, resume and status pages whenever the result list shows another
// candidate. The shown candidate's stored file is written to a private
// folder of the run, which goes with the form at exit.

#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "flow/NLFlow.h"
#include "manager/controls/PageView.h"
#include "manager/results/ResultCommands.h"

class CClientWorker;
class IClientFrame;
class CPageMessage;
class CPageProfileScreen;
class CPageResultScreen;
class CPageResume;
class CPageStatus;
class CResumeFileStore;
class CWaitResponseDlg;
class QLabel;
class QTabWidget;

class CFormResult : public CPageView {
  Q_OBJECT

 public:
  enum Tab { kResultTab, kProfileTab, kResumeTab, kStatusTab, kNotesTab, kMessagesTab };

  explicit CFormResult(QWidget* parent = nullptr);
  ~CFormResult() override;

  // The main frame's result form; null while it has none.
  static CFormResult* Of(IClientFrame& frame);

  // Shows the candidates a search found (none when null), in their order,
  // on the list tab, with the searched skills (by their records' names)
  // first in every skills list.
  void ShowSearchResults(ComPtr<ICandidates> candidates, ICandidateSkills* searchedSkills);

  // Fills the profile, resume and status pages and the title from one candidate.
  void OnUpdate(ICandidate& candidate);
  // Reloads the internal messages page, resp. the notes page, for the shown candidate.
  void OnRefresh() override;
  void OnRefreshNotes();
  // "Refresh": on the internal messages page, that page (OnRefresh); on the
  // pages before it, the listed rows and the shown candidate, as the
  // database holds them now (another user may have changed them).
  void OnRefreshCommand();
  // The title from the row count and the zero-based index of the shown row.
  void UpdateTitle(int count, int index);
  void ClearPages();
  void ShowTab(Tab tab);
  // The result page's import: the wizard, whose rows come to the result list.
  void Import();
  // Loads both message pages for a candidate (null: empties them).
  void InitMessagePages(const ComPtr<ICandidate>& candidate, LONG messageId);

  // While the resume is stored: the wait strip, whose Stop stops the
  // worker that stores it, and the main window disabled.
  void BeginStoring(const std::string& text, CClientWorker& worker);
  void EndStoring();
  CWaitResponseDlg& WaitStrip() const { return *wait_; }

  // The form's commands: false for one it does not handle or that comes
  // with a window not built yet; true (nothing done) for one that may not
  // run now.
  CommandState StateOf(int command) const override;
  // The shown candidate's title, or "Results" with no rows.
  std::optional<std::string> OwnSubtitle() const override { return subtitle_; }
  bool OnCommand(int command) override;
  bool IsCommandEnabled(int command) const;
  void OnRemove();
  void OnSaveResume();
  // Shows the inbox page with the mail from the shown candidate's address.
  void OnFindInsideInbox();
  // The shown candidate's e-mail address without surrounding blanks; empty
  // with no candidate shown.
  std::string ShownAddress();

  // 1: the repair form edits the shown candidate; 0: it enters a new resume.
  int RepairSource() const { return repairSource_; }
  QString Title() const;
  // Where the shown candidate's stored file was written; empty when none was.
  std::string ResumeFilePath() const { return resumeFilePath_; }
  std::string ResumeFolder() const;

  CPageResultScreen& ResultPage() const { return *result_; }
  CPageProfileScreen& ProfilePage() const { return *profile_; }
  CPageResume& ResumePage() const { return *resume_; }
  CPageStatus& StatusPage() const { return *status_; }
  CPageMessage& NotesPage() const { return *notes_; }
  CPageMessage& MessagesPage() const { return *messages_; }
  QTabWidget& Tabs() const { return *tabs_; }

 signals:
  // The pages show this candidate now (after OnUpdate).
  void CandidateShown(LONG candidateId);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void AddPages();
  ResultFormState State() const;
  bool RunCommand(int command);
  void ShowResumeFile(ICandidate& candidate);
  void ShowStatus(ICandidate& candidate);
  void EnableMainWindow(bool enable);
  // At the top right, wide enough for its text and clock.
  void PlaceWaitStrip();
  void ShowRepairForm(int source);
  IClientFrame* Frame() const;

  QLabel* title_;
  std::string subtitle_;  // the main window's subtitle for the shown candidate
  QTabWidget* tabs_;
  CPageResultScreen* result_;
  CPageProfileScreen* profile_;
  CPageResume* resume_;
  CPageStatus* status_;
  CPageMessage* notes_;
  CPageMessage* messages_;
  CWaitResponseDlg* wait_;
  QPointer<CClientWorker> storingWorker_;
  std::unique_ptr<CResumeFileStore> resumeFiles_;
  std::string resumeFilePath_;
  int repairSource_ = 0;
};
