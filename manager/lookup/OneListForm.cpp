/*
 * Runs a page with one list over a table it knows only through virtual functions: the derived
 * class supplies the collection, the records, the row texts and the dialog, and this class keeps
 * the order of the work. The dialog hands back a Writer; OnAdd and OnEdit apply it to a record,
 * mark the record, store it by position, raise the change flags and only then update the list.
 * Each row's item data is that position, the way back from a selection to its record. The right to
 * the page command is checked again in each operation.
 */
#include "manager/lookup/OneListForm.h"

#include <QItemSelectionModel>
#include <QMenu>
#include <QScrollBar>
#include <QVBoxLayout>

#include "com/CollectionItem.h"
#include "common/LogFile.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/CommandRights.h"
#include "manager/controls/ListColors.h"
#include "manager/controls/RecordListCtrl.h"
#include "manager/controls/RecordPageCommands.h"
#include "manager/controls/RecordValue.h"
#include "manager/controls/StringTable.h"
#include "manager/lookup/PlaceRules.h"

namespace {

constexpr DWORD kNoRow = CRecordPageCommands::kNoRow;

LONG CountOf(ICollectionShape& collection) { return ValueOf(collection, &ICollectionShape::get_Count); }

}  // namespace

COneListForm::COneListForm(Setup setup, QWidget* parent)
    : CPageView(parent), setup_(std::move(setup)), list_(new CRecordListCtrl) {
  // setup has been moved from by now, so the body reads setup_. It calls none of the table's
  // virtual functions directly, as the derived part does not exist yet; the rows come with
  // OnRefresh.
  setObjectName(setup_.formName);
  list_->setObjectName("recordList");
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  // The order of setup_.columns fixes the column numbers, so RowTextsOf must give its texts in the
  // same order.
  for (std::size_t i = 0; i < setup_.columns.size(); ++i)
    list_->InsertColumn(static_cast<int>(i), LoadResString(setup_.columns[i].stringId), Qt::AlignLeft,
                        setup_.columns[i].width);
  list_->m_bColorRows = true;
  LoadListColors(*list_);
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(list_, &QAbstractItemView::doubleClicked, this, [this] { OnEdit(); });
  connect(list_, &QWidget::customContextMenuRequested, this, &COneListForm::ShowContextMenu);
  WatchList(*list_);
  menu_ = CRecordPageCommands::MakeMenu(this, [this](int command) { OnCommand(command); });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list_);
}

bool COneListForm::IsAllowed() const { return IsCommandPermitted(setup_.pageCommand); }

std::string COneListForm::OperationName(const char* operation) const {
  return std::string(setup_.formName) + "::" + operation;
}

CommandState COneListForm::StateOf(int command) const {
  const bool may = IsAllowed();
  // A selection counts only together with the right, so both conditions fail for a user who may
  // not use the page.
  return CRecordPageCommands::State(command, may,
                                    may && CRecordPageCommands::SelectedData(*list_) != CRecordPageCommands::kNoRow);
}

bool COneListForm::OnCommand(int command) {
  return CRecordPageCommands::Route(
      command, {[this] { OnAdd(); }, [this] { OnEdit(); }, [this] { OnDel(); }, [this] { OnRefresh(); }});
}

void COneListForm::OnRefresh() {
  list_->setUpdatesEnabled(false);
  list_->DeleteAllRows();
  list_->setUpdatesEnabled(true);
  // The list stays empty for anybody but an administrator.
  if (!IsAllowed() || !HasCollection()) return;
  // Set as the lambda's last step, so it stays false when ReloadRows throws; the first row is then
  // not selected and the columns are not fitted.
  bool loaded = false;
  RunReported(OperationName("OnRefresh()"), [&] {
    ReloadRows();
    loaded = true;
  });
  if (!loaded) return;
  list_->SelectRow(0);
  FitColumns();
}

void COneListForm::ReloadRows() {
  // Init has to run before the count is taken, since it reloads the collection the loop goes
  // through.
  Init();
  ICollectionShape& collection = Collection();
  for (LONG i = 0, count = CountOf(collection); i < count; ++i) {
    ComPtr<IRecordShape> record = ItemOf<IRecordShape>(collection, i);
    PutRow(*record.Get(), ValueOf(*record.Get(), &IRecordShape::get_Item), -1);
  }
}

// Appends the record's row (row -1) or rewrites the row given, and selects it.
void COneListForm::PutRow(IRecordShape& record, LONG position, int row) {
  // RowTextsOf must give one or two texts: the number of columns is a template argument of
  // RowTexts, fixed at compile time, and only these two sizes are handled.
  const std::vector<std::string> texts = RowTextsOf(record);
  if (texts.size() == 1) {
    // A row of 0 or more also sets the update flag, so -1 is the one sign callers need for
    // appending.
    list_->AddRow(RowTexts<1>{row >= 0, {texts[0]}, static_cast<DWORD>(position), row});
  } else {
    list_->AddRow(RowTexts<2>{row >= 0, {texts[0], texts[1]}, static_cast<DWORD>(position), row});
  }
}

void COneListForm::OnAdd() {
  if (!IsAllowed() || !HasCollection()) return;
  // The dialog comes before anything is created, so cancelling leaves the collection and the list
  // untouched.
  const Writer write = Ask(nullptr);
  if (!write) return;
  RunReported(OperationName("OnAdd()"), [&] {
    ComPtr<IRecordShape> record = CreateRecord();
    if (!record) {
      if (g_pLogFile) g_pLogFile->WriteError(CreationFailureText());
      return;
    }
    ICollectionShape& collection = Collection();
    // Taken before Add, the count is the position the new record will have: with four records at 0
    // to 3, n is 4. The same n goes into the record, to UpdateItem and into the row, and the three
    // must agree for a later Edit or Remove to find the record.
    const LONG n = CountOf(collection);
    write(*record.Get());
    ThrowIfFailed(record->put_Item(n));
    ThrowIfFailed(record->put_New(1));
    ThrowIfFailed(collection.Add(record.Get()));
    UpdateItem(n);
    // Stands after UpdateItem, so that a change that failed to be stored raises no flag.
    MarkChanged();
    PutRow(*record.Get(), n, -1);
    FitColumns();
  });
}

void COneListForm::OnEdit() {
  if (!IsAllowed() || !HasCollection()) return;
  const DWORD d = CRecordPageCommands::SelectedData(*list_);
  if (d == kNoRow) return;
  // Noted before the dialog, so that PutRow rewrites the row whose record was read.
  const int r = list_->GetSelectionMark();
  ComPtr<IRecordShape> record;
  // A record that cannot be read ends the method before the dialog opens; the table may choose its
  // own operation name for this report.
  try {
    record = ItemOf<IRecordShape>(Collection(), static_cast<LONG>(d));
  } catch (...) {
    ReportUnexpectedError(OperationName(EditReadOperation()));
    return;
  }
  const Writer write = Ask(record.Get());
  if (!write) return;
  RunReported(OperationName("OnEdit()"), [&] {
    // This is the same object the dialog was shown for, and it is changed only now, after the user
    // confirmed.
    write(*record.Get());
    ThrowIfFailed(record->put_Edit(1));
    UpdateItem(static_cast<LONG>(d));
    MarkChanged();
    PutRow(*record.Get(), static_cast<LONG>(d), r);
  });
}

void COneListForm::OnDel() {
  if (!IsAllowed() || !HasCollection()) return;
  if (ConfirmRemove(this, "") != IDYES) return;
  const DWORD d = CRecordPageCommands::SelectedData(*list_);
  if (d == kNoRow) return;
  // Holds back repainting while the row goes and the next is selected. The matching call stands
  // outside the lambda, which an exception may leave early.
  list_->setUpdatesEnabled(false);
  RunReported(OperationName("OnDel()"), [&] {
    ComPtr<IRecordShape> record = ItemOf<IRecordShape>(Collection(), static_cast<LONG>(d));
    // The record is marked and stored before its row is deleted, so a failure in either step
    // leaves the row in the list.
    ThrowIfFailed(record->put_Del(1));
    UpdateItem(static_cast<LONG>(d));
    // Taken before the deletion, which clears the selection. When row 2 of five goes, the former
    // row 3 moves up to 2 and is selected.
    const int mark = list_->GetSelectionMark();
    list_->DeleteSelected();
    MarkChanged();
    // The row that took the removed one's place.
    list_->SelectRow(mark);
  });
  list_->setUpdatesEnabled(true);
}

void COneListForm::resizeEvent(QResizeEvent* event) {
  CPageView::resizeEvent(event);
  FitColumns();
}

// The columns share the width; the last leaves room for a vertical scroll bar.
void COneListForm::FitColumns() {
  const int columns = static_cast<int>(setup_.columns.size());
  // The setup must name at least one column, as the width is divided by their number. Two columns
  // in a width of 501 get a share of 250; the first takes 250, the last 246, or 230 beside a
  // scroll bar.
  const int share = width() / columns;
  for (int i = 0; i + 1 < columns; ++i) list_->setColumnWidth(i, share);
  list_->setColumnWidth(columns - 1, CPlaceRules::LastColumnWidth(share, list_->verticalScrollBar()->isVisible()));
}

// Add for administrators; Edit and Remove for them while there are rows.
void COneListForm::ShowContextMenu(const QPoint& position) {
  // Asked anew at each opening, so the entries follow the present rights and rows.
  const bool administrator = IsAllowed();
  CRecordPageCommands::Enable(*menu_, administrator, administrator && list_->GetItemCount() > 0);
  menu_->popup(list_->viewport()->mapToGlobal(position));
}
