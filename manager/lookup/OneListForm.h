#pragma once
// COneListForm: the page on which an administrator keeps a reference table
// without synonyms (candidate statuses, industries): one list of the table's
// records. Add, Edit and Remove store each change at once through the
// table's shared collection; Refresh reloads it. A row carries its record's
// position in the collection; a removed record stays in the collection,
// marked, until the next refresh, so the positions stay valid.
//
// A table plugs in with a small class that tells its collection, its
// columns, its dialog and its change flags.

#include <functional>
#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "common/RecordShape.h"
#include "manager/controls/PageView.h"

class CRecordListCtrl;
class QMenu;

class COneListForm : public CPageView {
  Q_OBJECT

 public:
  struct Column {
    int stringId;  // the caption
    int width;     // at creation
  };
  struct Setup {
    const char* formName;  // names the operations in error reports: "CFormStatus"
    int pageCommand;       // who may not use the page command may not use the form
    std::vector<Column> columns;
  };

  COneListForm(Setup setup, QWidget* parent);

  void OnRefresh() override;
  // Add, Edit, Remove and Refresh.
  CommandState StateOf(int command) const override;
  bool OnCommand(int command) override;

  void OnAdd();
  // The selected record; nothing without a selection.
  void OnEdit();
  // After the question: the selected record.
  void OnDel();

  CRecordListCtrl* List() const { return list_; }
  QMenu* ContextMenu() const { return menu_; }

 protected:
  // Puts the values a dialog took into a record; empty when the user cancelled.
  using Writer = std::function<void(IRecordShape&)>;

  virtual bool HasCollection() const = 0;
  // The shared collection; throws ComError (E_POINTER) before it was created.
  virtual ICollectionShape& Collection() = 0;
  virtual void Init() = 0;
  virtual void UpdateItem(LONG position) = 0;
  // A new record; null when it cannot be created (the form logs LogCreationFailure).
  virtual ComPtr<IRecordShape> CreateRecord() = 0;
  virtual std::string CreationFailureText() const = 0;
  // The texts of a record's row, one per column.
  virtual std::vector<std::string> RowTextsOf(IRecordShape& record) = 0;
  // Shows the table's dialog, for a new record when `current` is null.
  virtual Writer Ask(IRecordShape* current) = 0;
  // Raises the client-wide change flags of the table.
  virtual void MarkChanged() = 0;
  // The name a failure to read the record to edit is reported with.
  virtual const char* EditReadOperation() const { return "OnEdit()"; }

  void resizeEvent(QResizeEvent* event) override;

 private:
  bool IsAllowed() const;
  std::string OperationName(const char* operation) const;
  void ReloadRows();
  void PutRow(IRecordShape& record, LONG position, int row);
  void FitColumns();
  void ShowContextMenu(const QPoint& position);

  Setup setup_;
  CRecordListCtrl* list_;
  QMenu* menu_;
};
