#pragma once
// The search form's first page: how recent the results must be, a single
// candidate by name, four key words, status, project, recruiter, job title
// and the black list; its action panel opens, saves and runs a search.

#include <string>

#include "com/Com.h"
#include "manager/projects/ProjectChangeFlags.h"
#include "manager/search/CriteriaPage.h"

class CCbCandStatus;
class CSearchActionsPanel;
class QComboBox;
class QLineEdit;
struct IProject;
struct IProjects;
struct IUser;

// What the page stores in a saved search and restores from it.
struct OtherPageValues {
  std::string firstName;
  std::string lastName;
  std::string keyWords[4];
  SHORT firstNameAccuracy = 0;
  SHORT lastNameAccuracy = 0;
  SHORT status = -1;
  LONG projectId = -1;
  LONG recruiter = -1;
  SHORT period = 0;
  std::string jobTitle;
  SHORT jobTitleAccuracy = 0;
  SHORT blackList = 0;
};

class CPageOther : public CCriteriaPage {
  Q_OBJECT

 public:
  explicit CPageOther(QWidget* parent = nullptr);
  ~CPageOther() override;

  // The id of the chosen project; -1 when none is chosen.
  LONG GetProjectId() const;
  // The chosen status's id: -1 "Not required", 0 when nothing is chosen.
  SHORT GetStatus() const;
  // -1 "Not required", 0 "Free candidate" (or nothing chosen), else a user id.
  LONG GetRecruiter() const;
  int GetFirstNameAccuracy() const;
  int GetLastNameAccuracy() const;
  int GetJobTitleAccuracy() const;
  // The chosen period in days; 0 for none (or a value of 400 or more).
  int GetPeriod() const;
  // The four key words, for the resume highlighter.
  void GetKeyWords(std::string& word1, std::string& word2, std::string& word3, std::string& word4) const;

  // For saving a search (the project is read with GetProjectId).
  OtherPageValues GetValues() const;
  // Restores a saved search's choices.
  void SetValues(const OtherPageValues& values);

  // Refills the statuses (also after the statuses were edited elsewhere).
  void FillStatus();
  void FillProjects();
  // The page's projects collection; false (logged) when it cannot be made.
  bool MakeProjects();
  void FillRecruiter();

  void Reset() override;
  void OnRefresh() override;
  void ReadCriteria(SearchCriteria& criteria) const override;
  void SaveSearch(ISof& search) const override;
  void OpenSearch(ISof& search) override;

  CSearchActionsPanel& ActionsPanel() const { return *panel_; }
  CCbCandStatus& StatusList() const { return *status_; }

 signals:
  // The action panel's buttons.
  void SearchAsked();
  void OpenAsked();
  void SaveAsked();

 private:
  void BuildControls();
  void OnPanelMessage(int message);
  ComPtr<IProject> GetSelectedProject() const;
  void AppendUser(IUser& user);
  void AppendSecLinks(IDispatch* links);
  void SelectProjectById(LONG projectId);
  static int GetComboData(const QComboBox& combo);
  static void SelectByData(QComboBox& combo, SHORT value);

  QComboBox* period_;
  QLineEdit* firstName_;
  QComboBox* firstNameAccuracy_;
  QLineEdit* lastName_;
  QComboBox* lastNameAccuracy_;
  QLineEdit* keyWords_[4];
  CCbCandStatus* status_;
  QComboBox* project_;
  QComboBox* recruiter_;
  QLineEdit* jobTitle_;
  QComboBox* jobTitleAccuracy_;
  QComboBox* blackList_;
  CSearchActionsPanel* panel_;
  ComPtr<IProjects> projects_;
};
