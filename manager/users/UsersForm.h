#pragma once
// CUsersForm: page 5, the users form. An administrator lists the user
// accounts (names and levels only), creates a user in the two-step wizard,
// edits one in the property sheet and deletes one. Works on the shared users
// collection; a user's full record is loaded only while it is edited.
// (Named apart from the data objects' own CUsers, which test programs link
// beside it.)

#include "flow/NLFlow.h"
#include "manager/controls/IconListPage.h"

class CUserInfoPanel;

class CUsersForm : public CIconListPage {
  Q_OBJECT

 public:
  explicit CUsersForm(QWidget* parent = nullptr);

  // Add, Edit and Refresh as for any icon-list page; Remove not for one's
  // own account.
  CommandState StateOf(int command) const override;

  // New user through the wizard.
  void RunSheet();
  // The selected user in the property sheet.
  void OnProperty();
  // The selected user, after the question.
  void OnDel() override;
  // The info panel shows the selected user.
  void SetFields() override;

  CUserInfoPanel* Panel() const { return panel_; }

 protected:
  void AddRecord() override { RunSheet(); }
  void EditRecord() override { OnProperty(); }
  // The page is barred for the other levels; a refresh shows them nothing.
  bool ShowsRecords() const override;
  void LoadRecords() override;
  bool MayChangeRecords() const override;

 private:
  // Administrators only: says so to anybody else and answers false.
  bool IsAllowed();
  bool OwnAccountSelected() const;
  QListWidgetItem* AddRow(IUser& user);
  void ShowRow(QListWidgetItem& row, IUser& user);
  void SaveEdited(IUser& listed, IUsers& own, IUser& user);

  CUserInfoPanel* panel_;
};
