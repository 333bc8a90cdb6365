#pragma once
// CLookupForm: the page on which an administrator keeps one reference table:
// the records on the left, the synonyms of the selected record on the
// right. Add, Edit and Remove act on the list with the keyboard focus and
// store each change at once through the table's shared collection; Refresh
// reloads the table. Rows carry the record's (synonym's) position in its
// collection; a removed entry stays in its collection, marked, until the
// next full refresh, so the positions stay valid.
//
// What differs from table to table comes from the CLookupTable the form is
// given; a form of this shape is a small class that hands one over.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "com/ComPtr.h"
#include "common/RecordShape.h"
#include "manager/controls/PageView.h"
#include "manager/lookup/LookupMenu.h"
#include "manager/lookup/LookupTable.h"

class CRecordListCtrl;
class QMenu;

class CLookupForm : public CPageView {
  Q_OBJECT

 public:
  CLookupForm(std::unique_ptr<CLookupTable> table, QWidget* parent = nullptr);
  ~CLookupForm() override;

  // Reloads the table (only the synonyms when the synonym list has the focus).
  void OnRefresh() override;
  // Add, Edit, Remove and Refresh.
  CommandState StateOf(int command) const override;
  bool OnCommand(int command) override;

  void OnAdd();
  void OnEdit();
  void OnDel();
  // Shows the synonyms of the selected record, unless they are shown already.
  void FillSynonym();

  CRecordListCtrl* RecordList() const { return records_; }
  CRecordListCtrl* SynonymList() const { return synonyms_; }
  QMenu* RecordMenu() const { return recordMenu_; }
  QMenu* SynonymMenu() const { return synonymMenu_; }

 protected:
  using MenuItems = LookupMenuItems;
  static const MenuItems& StandardMenuItems();

  CLookupTable& Table() const { return *table_; }
  // The record list's popup menu, made from these items instead of the standard ones.
  void SetRecordMenu(const MenuItems& items);
  // Administrators only reach the lookup forms (the rights of the form's page
  // command); anybody else gets nothing done.
  bool IsAllowed() const;
  // Runs the body; a COM error is shown as such, any other failure as an
  // unexpected error in "<form>::<operation>".
  template <class Body>
  void Guarded(const char* operation, Body&& body);
  // Logs and shows "Failed function <creation>. Reinstall application. ...".
  void ReportCreationFailure(const char* creation, int line) const;
  // After a stored change: the client-wide change flag, then the client's
  // parser tables, so that the parser knows the new names.
  void AfterStore();
  // Forgets the synonyms shown, so that the next FillSynonym reads them again.
  void ForgetShownRecord() { parent_ = -1; }
  // The refresh's name in error reports.
  virtual const char* RefreshOperation() const { return "OnRefresh()"; }
  // The list with the keyboard focus; null when it is neither.
  CRecordListCtrl* FocusedList() const;
  // Enables the menu's actions for the state of the focused list.
  virtual void UpdateMenu(QMenu& menu, CRecordListCtrl& list);

 private:
  QMenu* MakeMenu(const MenuItems& items);
  void ShowMenu(CRecordListCtrl& list, QMenu& menu, const QPoint& position);
  void ReloadRecords();
  void AddRecord();
  void AddSynonym();
  void EditRecord();
  void EditSynonym();
  void DelRecord();
  void DelSynonym();
  // The name from the dialog; empty when the user cancelled.
  std::string AskName(LookupTarget target, LookupAction action, const std::string& initial);

  std::unique_ptr<CLookupTable> table_;
  CRecordListCtrl* records_;
  CRecordListCtrl* synonyms_;
  QMenu* recordMenu_ = nullptr;
  QMenu* synonymMenu_ = nullptr;
  ComPtr<IRecordShape> record_;
  ComPtr<ICollectionShape> recordSynonyms_;
  ComPtr<IRecordShape> synonym_;
  bool fillEnabled_ = true;
  LONG parent_ = -1;  // the position of the record whose synonyms are shown
};

#include "manager/controls/ClientHelpers.h"

template <class Body>
void CLookupForm::Guarded(const char* operation, Body&& body) {
  RunReported(table_->OperationName(operation), std::forward<Body>(body));
}
