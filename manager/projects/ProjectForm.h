#pragma once
// CProjectForm: page 11, "Project Manager": the projects the logged-on
// manager or administrator may manage, in the shared projects collection;
// a project is created in the new-project wizard, edited in the project
// sheet and removed here. Every command is refused to other access levels.

#include <string>

#include "com/ComPtr.h"
#include "flow/NLFlow.h"
#include "manager/controls/IconListPage.h"

class CProjectInfoPanel;

class CProjectForm : public CIconListPage {
  Q_OBJECT

 public:
  explicit CProjectForm(QWidget* parent = nullptr);

  // True when the wizard was finished (also when storing then failed).
  bool OnWizard();
  void OnProperty();
  void OnDel() override;
  void SetFields() override;

  CProjectInfoPanel* InfoPanel() const { return info_; }

 protected:
  void AddRecord() override { OnWizard(); }
  void EditRecord() override { OnProperty(); }
  // Which projects a user sees is the database's answer.
  bool ShowsRecords() const override;
  void LoadRecords() override;
  bool MayChangeRecords() const override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PlaceHeader();
  bool Permitted();
  void AddProjectRow(const std::string& name, LONG item);

  CProjectInfoPanel* info_;
};
