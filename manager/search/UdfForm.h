#pragma once
// CUdfForm: the page on which the recruiter gathers the criteria of a
// candidate search. Its tabs hold the criteria pages; Search runs one search
// at a time on a worker while the window stays painted, with the wait strip
// at its top right, and keeps the candidates found for the result form; a
// search that fails leaves no candidates. The strip's Stop cancels the
// search: the form returns to idle where it was, keeping the results of the
// search before.

#include <QPointer>
#include <memory>
#include <string>

#include "com/Com.h"
#include "manager/controls/PageView.h"
#include "manager/search/SearchCriteria.h"
#include "manager/search/SearchResults.h"

class IClientFrame;
class CPageEdu;
class CPageExp;
class CPageLocations;
class CPageOther;
class CPageSkills;
class CPageWeb;
class CSearchWorker;
class CWaitResponseDlg;
class QTabWidget;

class CUdfForm : public CPageView {
  Q_OBJECT

 public:
  explicit CUdfForm(QWidget* parent = nullptr);
  ~CUdfForm() override;

  // Starts a search: 0 by the criteria of the pages, 1 the latest resumes,
  // 2 no query (the results stay), 3 the work list of the logged-on user;
  // other values act as 0. False, and nothing starts, while a search runs.
  bool Search(int mode);
  // Clears every page.
  void OnClear();
  // Reloads the lookup lists of the pages.
  void RefreshPages();
  // Opens a saved search into the pages: they take copies of its values, so
  // the stored search changes only when it is saved again.
  void OnOpen();
  // Saves the pages' choices as a new saved search or over a chosen one.
  void OnSaveSof();
  // The name of the saved search opened or saved last.
  const std::string& SofName() const { return sofName_; }

  // The shell's refresh when it brings the form to the front: the pages
  // reload their lookup lists, the master skills among them.
  void OnRefresh() override;
  CommandState StateOf(int command) const override;
  bool OnCommand(int command) override;

  bool IsBusy() const { return busy_; }
  int SearchMode() const { return mode_; }
  // The candidates the last search found.
  const CSearchResults& Results() const { return results_; }
  // The criteria the pages give now, for a search in the mode.
  SearchCriteria CollectCriteria(int mode) const;

  // Enables or disables the tabs and the main window's menu bar, toolbars
  // and tasks pane; while disabled the main window routes no commands.
  void EnableMainWindow(bool enable);

  QTabWidget& Tabs() const { return *tabs_; }
  CPageOther& OtherPage() const { return *other_; }
  CPageWeb& WebPage() const { return *web_; }
  CPageSkills& SkillsPage() const { return *skills_; }
  CWaitResponseDlg& WaitStrip() const { return *wait_; }

 signals:
  // A search ended (found, failed or asked nothing) and the form is idle again.
  void SearchFinished();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void AddPages();
  void PlaceWaitStrip();
  void ShowWaitStrip();
  void HideWaitStrip();
  IClientFrame* Frame() const;
  void ConnectWorker();
  void OnStop();
  void OnFound(const ComPtr<ICandidates>& candidates);
  // Empties the results before a failure is reported.
  void OnFailed();
  void OnSearchEnded();
  void ConnectOtherPage();
  void OnSkillsIndustryChosen();
  // The tasks pane's searched-skills list shows the skills page's selection.
  void ShowSearchedSkills();

  QTabWidget* tabs_;
  CPageOther* other_;
  CPageSkills* skills_;
  CPageLocations* locations_;
  CPageExp* exp_;
  CPageEdu* edu_;
  CPageWeb* web_;
  CWaitResponseDlg* wait_;
  QPointer<CSearchWorker> worker_;
  CSearchResults results_;
  int mode_ = SearchCriteria::kCriteria;
  std::string sofName_;
  bool busy_ = false;
};
