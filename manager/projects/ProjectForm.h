#pragma once
// CProjectForm: page 11, "Project Manager": the projects the logged-on
// manager or administrator may manage, in the shared projects collection;
// a project is created in the new-project wizard, edited in the project
// sheet and removed here. Every command is refused to other access levels.

#include <QWidget>
#include <string>

#include "com/ComPtr.h"
#include "flow/NLFlow.h"
#include "manager/shell/PageView.h"

class CLinkButton;
class CProjectInfoPanel;
class QLabel;
class QListWidget;
class QMenu;

class CProjectForm : public CPageView {
  Q_OBJECT

 public:
  explicit CProjectForm(QWidget* parent = nullptr);

  void OnRefresh() override;
  CommandState StateOf(int command) const override;
  bool OnCommand(int command) override;

  // True when the wizard was finished (also when storing then failed).
  bool OnWizard();
  void OnProperty();
  void OnDel();
  void SetFields();

  QListWidget* List() const { return list_; }
  CProjectInfoPanel* InfoPanel() const { return info_; }
  CLinkButton* EditLink() const { return editLink_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildControls();
  void ShowContextMenu(const QPoint& at);
  void EnableEditLink();
  bool Permitted();
  void AddProjectRow(const std::string& name, LONG item);

  QListWidget* list_;
  CProjectInfoPanel* info_;
  CLinkButton* createLink_;
  CLinkButton* editLink_;
  QMenu* menu_ = nullptr;
};
