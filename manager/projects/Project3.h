#pragma once
// CProject3: the POP3 mailboxes the server reads a project's resumes from,
// the third step of the new-project wizard and the "Emails" page of the
// project sheet. It works on the project's mailboxes in place; each one is
// edited in the account dialog, whose SSL box is stored and shown again.

#include <QWidget>

#include "com/ComPtr.h"
#include "flow/NLFlow.h"

class CRecordListCtrl;
class QPushButton;

class CProject3 : public QWidget {
  Q_OBJECT

 public:
  enum ActionKind { kAdd = 0, kEdit = 1 };

  CProject3(IProject& project, QWidget* parent = nullptr);

  // Fills the mailbox list.
  void Open();
  void Action(int kind);
  void OnDel();
  // Pending removals become deletions (1) or are withdrawn (0).
  void ConfirmDelete(LONG state);

  CRecordListCtrl* List() const { return list_; }
  QPushButton* AddButton() const { return add_; }
  QPushButton* EditButton() const { return edit_; }
  QPushButton* RemoveButton() const { return remove_; }

 private:
  void BuildControls();
  ComPtr<IEmails> Mailboxes() const;

  ComPtr<IProject> project_;
  CRecordListCtrl* list_;
  QPushButton* add_;
  QPushButton* edit_;
  QPushButton* remove_;
};
