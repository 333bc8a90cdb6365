#pragma once
// CFormClients: page 10, the agency's clients: a field of icons with the
// client names, the selected client's name and date below, and links to
// create and edit a client. Works on the shared clients collection; every
// change is stored at once. Administrators and managers use it (managers
// run the projects, which name their clients).

#include <optional>

#include "flow/NLFlow.h"
#include "manager/shell/PageView.h"

class CClientInfoPanel;
class CLinkButton;
class QListWidget;
class QListWidgetItem;
class QMenu;

class CFormClients : public CPageView {
  Q_OBJECT

 public:
  explicit CFormClients(QWidget* parent = nullptr);

  // Reloads the clients and selects the first one.
  void OnRefresh() override;
  // Add, Edit, Remove and Refresh.
  CommandState StateOf(int command) const override;
  bool OnCommand(int command) override;

  void OnAdd();
  // The selected client; nothing without a selection.
  void OnEdit();
  // The selected client, after the question.
  void OnDel();
  // The panel shows the selected client's name and date.
  void SetFields();

  QListWidget* List() const { return list_; }
  CClientInfoPanel* Panel() const { return panel_; }
  CLinkButton* NewLink() const { return newLink_; }
  CLinkButton* EditLink() const { return editLink_; }
  QMenu* ContextMenu() const { return menu_; }

 private:
  void BuildControls();
  void ShowContextMenu(const QPoint& position);
  // The collection position of the selected client; none without a selection.
  std::optional<LONG> SelectedIndex() const;
  QListWidgetItem* InsertItem(const std::string& name, LONG index);
  void EnableEditLink();

  CLinkButton* newLink_;
  CLinkButton* editLink_;
  QListWidget* list_;
  CClientInfoPanel* panel_;
  QMenu* menu_;
};
