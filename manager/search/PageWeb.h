#pragma once
// The search form's page of a project's web advertisement: its posting
// text, the sites it was posted to and its client. For display only; opening
// a saved search shows the search's project.

#include "com/Com.h"
#include "manager/search/CriteriaPage.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QLineEdit;
struct IProject;
struct IProjects;

class CPageWeb : public CCriteriaPage {
  Q_OBJECT

 public:
  explicit CPageWeb(QWidget* parent = nullptr);
  ~CPageWeb() override;

  // Rebuilds the project list, keeping the chosen project.
  void UpdateProject();
  // The chosen project's id; -1 for "n/a" or none.
  LONG GetCurrentProjectID() const;
  // Chooses the project with the id ("n/a" when none has it) and shows it.
  void SelectProject(LONG projectId);
  // Shows the chosen project's posting, sites and client.
  void OnSelchangeComboProject();

  void Reset() override;
  void OnRefresh() override;
  void OpenSearch(ISof& search) override;

  QComboBox& ProjectCombo() const { return *project_; }
  QPlainTextEdit& PostText() const { return *postText_; }
  QPlainTextEdit& Sites() const { return *sites_; }
  QLineEdit& Client() const { return *client_; }

 private:
  void BuildControls();
  void EnsureProjects();
  ComPtr<IProject> ProjectAt(int comboIndex) const;

  QPlainTextEdit* postText_;
  QLabel* projectLabel_;
  QComboBox* project_;
  QLineEdit* client_;
  QPlainTextEdit* sites_;
  ComPtr<IProjects> projects_;
};
