#pragma once
// CProject2: the owner of a project and the recruiters who may work with it,
// the second step of the new-project wizard and the "Owners" page of the
// project sheet. It works on the project's user links in place.

#include <QWidget>

#include "com/ComPtr.h"
#include "flow/NLFlow.h"

class CRecordListCtrl;
class QComboBox;
class QPushButton;

class CProject2 : public QWidget {
  Q_OBJECT

 public:
  CProject2(IProject& project, QWidget* parent = nullptr);

  // Before Open: the owner the list starts on.
  void SetOwnerId(LONG ownerId) { ownerId_ = ownerId; }
  // Fills the owner list and both user lists.
  void Open();
  void InitOwner();
  void OnAdd();
  void OnRemove();

  LONG OwnerId() const { return ownerId_; }
  bool OwnerMayChange() const { return ownerMayChange_; }
  QComboBox* OwnerList() const { return owners_; }
  CRecordListCtrl* Available() const { return available_; }
  CRecordListCtrl* Assigned() const { return assigned_; }
  QPushButton* AddButton() const { return add_; }
  QPushButton* RemoveButton() const { return remove_; }

 private:
  void BuildControls();
  void FillUsers();
  ComPtr<ISecLinks> Links() const;

  ComPtr<IProject> project_;
  ComPtr<IUsers> users_;
  LONG ownerId_ = 0;
  bool ownerMayChange_ = false;
  QComboBox* owners_;
  CRecordListCtrl* available_;
  CRecordListCtrl* assigned_;
  QPushButton* add_;
  QPushButton* remove_;
};
