#pragma once
// CWizProject: the import wizard's first page, the project the resumes go to.
// Next is offered only when the user sees a project; a row whose project id
// is below 0 is refused.

#include <QString>

#include "flow/NLFlow.h"
#include "manager/controls/WizardPage.h"

class CRecordListCtrl;

class CWizProject : public CWizardPage {
  Q_OBJECT

 public:
  static constexpr int kPageId = 235;

  explicit CWizProject(QString caption, QWidget* parent = nullptr);

  // -1 until a project was taken.
  LONG ProjectId() const { return projectId_; }
  CRecordListCtrl& List() const { return *list_; }

  void OnSetActive() override;
  bool OnKillActive() override;

 protected:
  bool OnInitDialog() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void LoadProjects();

  QString caption_;
  LONG projectId_ = -1;
  CRecordListCtrl* list_ = nullptr;
  ComPtr<IProjects> projects_;
};
