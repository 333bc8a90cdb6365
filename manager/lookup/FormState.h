#pragma once
// CFormState: page 9, the states with their short names and area codes on
// the left and the locations of the selected state on the right. Add, Edit
// and Remove act on the list with the keyboard focus and store each change
// at once through the shared states collection; the area codes are edited
// in the state's dialog (CDlgTwo). After a stored change the client's parser
// reloads its tables, since it reads the states and their area codes.

#include "com/ComPtr.h"
#include "flow/NLFlow.h"
#include "manager/controls/PageView.h"

class CRecordListCtrl;
class QMenu;

class CFormState : public CPageView {
  Q_OBJECT

 public:
  explicit CFormState(QWidget* parent = nullptr);

  // Reloads the states (only the locations when the locations list has the focus).
  void OnRefresh() override;
  // Add, Edit, Remove and Refresh.
  CommandState StateOf(int command) const override;
  bool OnCommand(int command) override;

  void OnAdd();
  void OnEdit();
  void OnDel();
  // Shows the locations of the selected state, unless they are shown already.
  void FillLocation();

  CRecordListCtrl* StateList() const { return states_; }
  CRecordListCtrl* LocationList() const { return locations_; }
  QMenu* ContextMenu() const { return menu_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  bool IsAllowed() const;
  CRecordListCtrl* FocusedList() const;
  void ReloadStates();
  void AddState();
  void AddLocation();
  void EditState();
  void EditLocation();
  void DelState();
  void DelLocation();
  // The state of the selected row (its position in p); null without a selection.
  ComPtr<IState> SelectedState(LONG& p) const;
  void AfterStore();
  void ReportCreationFailure(int line) const;
  void FitColumns();
  void ShowContextMenu(CRecordListCtrl& list, const QPoint& position);

  CRecordListCtrl* locations_;
  CRecordListCtrl* states_;
  QMenu* menu_;
  bool fillEnabled_ = true;
  LONG shownState_ = -1;  // the position of the state whose locations are shown
};
