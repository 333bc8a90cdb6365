#pragma once
// CUsersForm: page 5, the users form. An administrator lists the user
// accounts (names and levels only), creates a user in the two-step wizard,
// edits one in the property sheet and deletes one. Works on the shared users
// collection; a user's full record is loaded only while it is edited.
// (Named apart from the data objects' own CUsers, which test programs link
// beside it.)

#include <optional>

#include "flow/NLFlow.h"
#include "manager/shell/PageView.h"

class CLinkButton;
class CUserInfoPanel;
class QListWidget;
class QListWidgetItem;
class QMenu;

class CUsersForm : public CPageView {
  Q_OBJECT

 public:
  explicit CUsersForm(QWidget* parent = nullptr);

  // Reloads the list from the database and selects the first row.
  void OnRefresh() override;
  // Add, Edit, Remove and Refresh.
  CommandState StateOf(int command) const override;
  bool OnCommand(int command) override;

  // New user through the wizard.
  void RunSheet();
  // The selected user in the property sheet.
  void OnProperty();
  // The selected user, after the question.
  void OnDel();
  // The info panel shows the selected user.
  void SetFields();

  QListWidget* List() const { return list_; }
  CUserInfoPanel* Panel() const { return panel_; }
  CLinkButton* EditLink() const { return editLink_; }

 private:
  void BuildControls();
  void ShowContextMenu(const QPoint& position);
  // Administrators only: says so to anybody else and answers false.
  bool IsAllowed();
  // The collection index of the selected row; none without a selection.
  std::optional<LONG> SelectedIndex() const;
  bool OwnAccountSelected() const;
  QListWidgetItem* AddRow(IUser& user);
  void ShowRow(QListWidgetItem& row, IUser& user);
  void UpdateEditLink();
  void SaveEdited(IUser& listed, IUsers& own, IUser& user);

  CLinkButton* newLink_;
  CLinkButton* editLink_;
  QListWidget* list_;
  CUserInfoPanel* panel_;
  QMenu* menu_;
};
