/*
 * Keeps two lists in step with the collections behind a CLookupTable. Each row carries its entry's
 * position as item data; the edit and remove paths turn the selected row back into that position,
 * fetch the entry, flag it and store it through UpdateItem. A synonym is stored through its
 * record, which gets the ChanchedChild flag first. The lists change only after the store has
 * succeeded, and AfterStore comes last. FillSynonym links the two sides: it reads the selected
 * record's synonyms and notes in parent_ whose they are.
 */
#include "manager/lookup/LookupForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>

#include "com/CollectionItem.h"
#include "common/LogFile.h"
#include "common/MessageTable.h"
#include "manager/controls/CommandIds.h"
#include "manager/controls/CommandRights.h"
#include "manager/controls/ListColors.h"
#include "manager/controls/RecordListCtrl.h"
#include "manager/controls/RecordPageCommands.h"
#include "manager/controls/RecordValue.h"
#include "manager/controls/StringTable.h"
#include "manager/lookup/DlgOne.h"
#include "manager/lookup/LookupMenu.h"
#include "manager/lookup/ParserRefresh.h"
#include "manager/lookup/WaitCursor.h"

namespace {

// Only a starting width: the single column is also the last section, which stretches to fill the
// list.
constexpr int kColumnWidth = 100;

// Filling a list without repainting each row.
class NoRedraw {
 public:
  // The destructor turns updates on again even when an exception leaves the scope. It does so
  // unconditionally, so two of these must not be nested on one list: the inner one would end the
  // quiet period early.
  explicit NoRedraw(QWidget& list) : list_(list) { list_.setUpdatesEnabled(false); }
  ~NoRedraw() { list_.setUpdatesEnabled(true); }
  NoRedraw(const NoRedraw&) = delete;
  NoRedraw& operator=(const NoRedraw&) = delete;

 private:
  QWidget& list_;
};

LONG PositionOf(IRecordShape& entry) { return ValueOf(entry, &IRecordShape::get_Item); }
std::string NameOf(IRecordShape& entry) { return TextOf(entry, &IRecordShape::get_Name); }
LONG CountOf(ICollectionShape& collection) { return ValueOf(collection, &ICollectionShape::get_Count); }

CRecordListCtrl* MakeList(const char* name, const std::string& caption) {
  // Made without a parent; the form becomes its owner when the constructor adds it to the layout.
  auto* list = new CRecordListCtrl;
  list->setObjectName(name);
  list->InsertColumn(0, caption, Qt::AlignLeft, kColumnWidth);
  list->horizontalHeader()->setStretchLastSection(true);
  list->m_bColorRows = true;
  LoadListColors(*list);
  list->setContextMenuPolicy(Qt::CustomContextMenu);
  return list;
}

}  // namespace

// Members are initialised in the order of their declaration, so table_ already holds the table
// when the lists ask it for their captions. The parameter is empty by then, which is why the code
// uses table_ throughout.
CLookupForm::CLookupForm(std::unique_ptr<CLookupTable> table, QWidget* parent)
    : CPageView(parent),
      table_(std::move(table)),
      records_(MakeList("recordList", LoadResString(table_->Words().recordColumn))),
      synonyms_(MakeList("synonymList", LoadResString(table_->Words().synonymColumn))) {
  setObjectName(table_->Info().formName);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(records_, 1);
  layout->addWidget(synonyms_, 1);

  recordMenu_ = MakeMenu(StandardMenuItems());
  synonymMenu_ = MakeMenu(StandardMenuItems());

  WatchList(*records_);
  WatchList(*synonyms_);
  // Clicking the row that is already current raises no currentRowChanged, so clicks are connected
  // as well. When both signals arrive for one click, the second finds the record already shown and
  // FillSynonym returns at once.
  connect(records_, &QAbstractItemView::clicked, this, [this] { FillSynonym(); });
  connect(records_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            // The index is invalid when the list has lost its current row, for example when it is
            // emptied. During a refresh fillEnabled_ is false, and ReloadRecords makes the one
            // call itself.
            if (current.isValid() && fillEnabled_) FillSynonym();
          });
  for (CRecordListCtrl* list : {records_, synonyms_}) {
    connect(list, &QAbstractItemView::doubleClicked, this, [this] { OnEdit(); });
    connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint& position) {
      // Brings the synonyms in line with the selected record before a command from the menu can
      // act on them.
      if (list == records_) FillSynonym();
      ShowMenu(*list, list == records_ ? *recordMenu_ : *synonymMenu_, position);
    });
  }
}

CLookupForm::~CLookupForm() = default;

const CLookupForm::MenuItems& CLookupForm::StandardMenuItems() { return StandardLookupMenuItems(); }

// Deletes the previous menu, so a pointer taken earlier from RecordMenu() is no longer valid. The
// context menu handler reads recordMenu_ at each request and needs no new connection.
void CLookupForm::SetRecordMenu(const MenuItems& items) {
  delete recordMenu_;
  recordMenu_ = MakeMenu(items);
}

QMenu* CLookupForm::MakeMenu(const MenuItems& items) {
  return MakeLookupMenu(this, items, [this](int command) { OnCommand(command); });
}

void CLookupForm::UpdateMenu(QMenu& menu, CRecordListCtrl& list) {
  const bool selected = list.GetSelectionMark() >= 0;
  for (QAction* action : menu.actions()) {
    const int command = action->data().toInt();
    if (command == cmd::kEdit || command == cmd::kRemove) action->setEnabled(selected);
  }
}

void CLookupForm::ShowMenu(CRecordListCtrl& list, QMenu& menu, const QPoint& position) {
  // The focus must move first: the menu's commands go through OnCommand to the focused list, and
  // without this line they could change the other one.
  list.setFocus();
  UpdateMenu(menu, list);
  menu.popup(list.viewport()->mapToGlobal(position));
}

bool CLookupForm::IsAllowed() const { return IsCommandPermitted(table_->Info().pageCommand); }

// The commands act on the list with the focus.
CommandState CLookupForm::StateOf(int command) const {
  const CRecordListCtrl* focused = FocusedList();
  const bool may = IsAllowed() && focused;
  // may is tested first, so focused is not dereferenced when neither list has the focus.
  return CRecordPageCommands::State(command, may, may && focused->GetSelectionMark() >= 0);
}

// A known command counts as handled even when the user lacks the right and nothing happens; false
// is returned only for commands this form does not know. Refresh is not tested here because
// OnRefresh checks the right itself.
bool CLookupForm::OnCommand(int command) {
  switch (command) {
    case cmd::kAdd:
      if (IsAllowed()) OnAdd();
      return true;
    case cmd::kEdit:
      if (IsAllowed()) OnEdit();
      return true;
    case cmd::kRemove:
      if (IsAllowed()) OnDel();
      return true;
    case cmd::kRefresh:
      OnRefresh();
      return true;
    default:
      return false;
  }
}

CRecordListCtrl* CLookupForm::FocusedList() const {
  // Asks the window for its focus widget, not the application, so the list is still found while
  // the window is inactive.
  QWidget* focused = window()->focusWidget();
  if (focused == records_) return records_;
  if (focused == synonyms_) return synonyms_;
  return nullptr;
}

void CLookupForm::ReportCreationFailure(const char* creation, int line) const {
  const std::string text = MessageText(Msg::FailedFunctionReinstall, creation, table_->Info().sourceUnit, line);
  if (g_pLogFile) g_pLogFile->WriteError(text);
  ShowErrorMessage(text);
}

void CLookupForm::AfterStore() {
  table_->MarkChanged();
  RefreshParserAfterChange();
}

// An accepted but empty text looks the same as a cancel to the callers, which then change nothing.
std::string CLookupForm::AskName(LookupTarget target, LookupAction action, const std::string& initial) {
  CDlgOne dialog(table_->Words().DialogCaption(target, action), initial, this, CDlgOne::kNameLimit);
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.GetText();
}

void CLookupForm::OnRefresh() {
  if (FocusedList() == synonyms_) {
    FillSynonym();
    return;
  }
  // Stops the row changes caused by emptying and refilling the list from each starting a fill of
  // the synonyms. Guarded reports a failed reload instead of passing it on, so the flag is set
  // again below in that case too.
  fillEnabled_ = false;
  {
    NoRedraw quiet(*records_);
    records_->DeleteAllRows();
  }
  // The lists stay empty for anybody but an administrator.
  if (IsAllowed() && table_->HasCollection()) Guarded(RefreshOperation(), [this] { ReloadRecords(); });
  fillEnabled_ = true;
}

void CLookupForm::ReloadRecords() {
  NoRedraw quiet(*records_);
  table_->Init();
  ICollectionShape& collection = table_->Collection();
  const LONG count = CountOf(collection);
  std::vector<LookupRow> rows;
  for (LONG i = 0; i < count; ++i) {
    ComPtr<IRecordShape> record = ItemOf<IRecordShape>(collection, i);
    // The position is taken from the record before sorting, because afterwards the row number says
    // nothing about it: a record at position 7 may well end up in row 0 and must still carry 7.
    rows.push_back({PositionOf(*record.Get()), NameOf(*record.Get())});
  }
  table_->OrderRows(rows);
  for (const LookupRow& row : rows) records_->InsertRow(row.name, static_cast<DWORD>(row.position));
  records_->SelectRow(0);
  FillSynonym();
}

// Does nothing without the right or a selection, or when parent_ already names the selected
// record. Otherwise it empties the list and reads the synonyms through record_ and
// recordSynonyms_, which keep references to both objects after the call.
void CLookupForm::FillSynonym() {
  if (!IsAllowed()) return;
  const int sel = records_->GetSelectionMark();
  if (sel < 0) return;
  const LONG p = static_cast<LONG>(records_->GetItemData(sel));
  if (p == parent_) return;
  WaitCursor wait;
  {
    NoRedraw quiet(*synonyms_);
    synonyms_->DeleteAllRows();
    Guarded("FillSynonym()", [&] {
      record_ = ItemOf<IRecordShape>(table_->Collection(), p);
      const std::string name = NameOf(*record_.Get());
      recordSynonyms_ = table_->SynonymsOf(*record_.Get());
      const LONG count = CountOf(*recordSynonyms_.Get());
      for (LONG j = 0; j < count; ++j) {
        ComPtr<IRecordShape> synonym = ItemOf<IRecordShape>(*recordSynonyms_.Get(), j);
        // Removed synonyms are still counted in the collection but get no row. With positions 0, 1
        // and 2 and the middle one removed, two rows appear, carrying 0 and 2.
        if (ValueOf(*synonym.Get(), &IRecordShape::get_Del) != 0) continue;
        synonyms_->InsertRow(NameOf(*synonym.Get()), static_cast<DWORD>(PositionOf(*synonym.Get())));
      }
      synonyms_->SelectRow(0);
      synonyms_->SetColumnText(0, LookupWords::SynonymColumnCaption(name));
    });
  }
  parent_ = p;
}

void CLookupForm::OnAdd() {
  CRecordListCtrl* focused = FocusedList();
  if (focused == records_) AddRecord();
  if (focused == synonyms_) AddSynonym();
}

void CLookupForm::AddRecord() {
  const std::string name = AskName(LookupTarget::Record, LookupAction::Add, "");
  if (name.empty()) return;
  bool stored = false;
  LONG n = 0;
  Guarded("OnAdd(0)", [&] {
    ComPtr<IRecordShape> record = table_->CreateRecord();
    // This return leaves only the lambda. stored remains false, and the check after Guarded ends
    // the method; an exception in any later step has the same effect.
    if (!record) return ReportCreationFailure(table_->Info().recordCreation, __LINE__);
    ICollectionShape& collection = table_->Collection();
    // The count before Add serves as the new record's position: with five records at 0 to 4, n is
    // 5. It must be read before Add, since both UpdateItem and the new row use it.
    n = CountOf(collection);
    table_->PrepareNewRecord(*record.Get());
    ThrowIfFailed(record->put_Name(Bstr(name)));
    ThrowIfFailed(record->put_New(1));
    ThrowIfFailed(collection.Add(record.Get()));
    table_->UpdateItem(n);
    stored = true;
  });
  if (!stored) return;
  records_->SelectRow(records_->InsertRow(name, static_cast<DWORD>(n)));
  FillSynonym();
  AfterStore();
}

void CLookupForm::AddSynonym() {
  // Makes a trial object and drops it, so a class that cannot be created is reported before the
  // user types a name.
  if (!table_->CreateSynonym()) return ReportCreationFailure(table_->Info().synonymCreation, __LINE__);
  const std::string name = AskName(LookupTarget::Synonym, LookupAction::Add, "");
  if (name.empty()) return;
  const int sel = records_->GetSelectionMark();
  if (sel < 0) return;  // no record to add it to: the name is dropped
  const LONG p = static_cast<LONG>(records_->GetItemData(sel));
  bool stored = false;
  LONG m = 0;
  Guarded("OnAdd()", [&] {
    record_ = ItemOf<IRecordShape>(table_->Collection(), p);
    recordSynonyms_ = table_->SynonymsOf(*record_.Get());
    ComPtr<IRecordShape> synonym = table_->CreateSynonym();
    if (!synonym) return ReportCreationFailure(table_->Info().synonymCreation, __LINE__);
    // Counts removed synonyms too, so the new position cannot clash with one in use: with three
    // entries, one of them removed, m is 3 although only two rows are visible.
    m = CountOf(*recordSynonyms_.Get());
    ThrowIfFailed(synonym->put_Name(Bstr(name)));
    ThrowIfFailed(synonym->put_Item(m));
    ThrowIfFailed(synonym->put_New(1));
    // The record itself is what UpdateItem stores, so it has to be marked as having a changed
    // synonym before that call.
    ThrowIfFailed(record_->put_ChanchedChild(1));
    ThrowIfFailed(recordSynonyms_->Add(synonym.Get()));
    table_->UpdateItem(p);
    stored = true;
  });
  if (!stored) return;
  synonyms_->SelectRow(synonyms_->InsertRow(name, static_cast<DWORD>(m)));
  AfterStore();
}

void CLookupForm::OnEdit() {
  CRecordListCtrl* focused = FocusedList();
  // Unlike adding, the whole edit runs inside Guarded, dialog included. A failure at any step
  // therefore skips the row update and AfterStore without a stored flag.
  if (focused == records_) Guarded("OnEdit(0)", [this] { EditRecord(); });
  if (focused == synonyms_) Guarded("OnEdit()", [this] { EditSynonym(); });
}

void CLookupForm::EditRecord() {
  const int sel = records_->GetSelectionMark();
  if (sel < 0) return;
  const LONG p = static_cast<LONG>(records_->GetItemData(sel));
  record_ = ItemOf<IRecordShape>(table_->Collection(), p);
  const std::string name = AskName(LookupTarget::Record, LookupAction::Edit, NameOf(*record_.Get()));
  if (name.empty()) return;
  ThrowIfFailed(record_->put_Name(Bstr(name)));
  ThrowIfFailed(record_->put_Edit(1));
  table_->UpdateItem(p);
  // Editing does not move the record in its collection, so the row keeps p as its item data.
  records_->AddRow(RowTexts<1>{true, {name}, static_cast<DWORD>(p), sel});
  AfterStore();
}

void CLookupForm::EditSynonym() {
  const int sel = records_->GetSelectionMark();
  if (sel < 0) return;
  const LONG p = static_cast<LONG>(records_->GetItemData(sel));
  record_ = ItemOf<IRecordShape>(table_->Collection(), p);
  const int t = synonyms_->GetSelectionMark();
  // Both a record and a synonym must be selected, since q is a position within that record's
  // synonyms and means nothing without p.
  if (t < 0) return;
  const LONG q = static_cast<LONG>(synonyms_->GetItemData(t));
  recordSynonyms_ = table_->SynonymsOf(*record_.Get());
  synonym_ = ItemOf<IRecordShape>(*recordSynonyms_.Get(), q);
  const std::string name = AskName(LookupTarget::Synonym, LookupAction::Edit, NameOf(*synonym_.Get()));
  if (name.empty()) return;
  ThrowIfFailed(synonym_->put_Name(Bstr(name)));
  ThrowIfFailed(synonym_->put_Edit(1));
  ThrowIfFailed(record_->put_ChanchedChild(1));
  table_->UpdateItem(p);
  synonyms_->AddRow(RowTexts<1>{true, {name}, static_cast<DWORD>(q), t});
  AfterStore();
}

void CLookupForm::OnDel() {
  CRecordListCtrl* focused = FocusedList();
  // Tested before the question, so the user is not asked to confirm a removal with nothing
  // selected.
  if (!focused || focused->GetSelectionMark() < 0) return;
  if (ConfirmRemove(this, "") != IDYES) return;
  if (focused == records_) DelRecord();
  if (focused == synonyms_) DelSynonym();
}

void CLookupForm::DelRecord() {
  bool stored = false;
  Guarded("OnDel(0)", [&] {
    const int sel = records_->GetSelectionMark();
    if (sel < 0) return;
    const LONG p = static_cast<LONG>(records_->GetItemData(sel));
    record_ = ItemOf<IRecordShape>(table_->Collection(), p);
    ThrowIfFailed(record_->put_Del(1));
    table_->UpdateItem(p);
    stored = true;
  });
  if (!stored) return;
  records_->DeleteSelected();
  NoRedraw quiet(*synonyms_);
  synonyms_->DeleteAllRows();
  AfterStore();
}

void CLookupForm::DelSynonym() {
  bool stored = false;
  // Declared outside the lambda because the selection is moved by it after the row is gone.
  int t = -1;
  Guarded("OnDel()", [&] {
    t = synonyms_->GetSelectionMark();
    if (t < 0) return;
    const LONG q = static_cast<LONG>(synonyms_->GetItemData(t));
    const int sel = records_->GetSelectionMark();
    if (sel < 0) return;
    const LONG p = static_cast<LONG>(records_->GetItemData(sel));
    record_ = ItemOf<IRecordShape>(table_->Collection(), p);
    recordSynonyms_ = table_->SynonymsOf(*record_.Get());
    synonym_ = ItemOf<IRecordShape>(*recordSynonyms_.Get(), q);
    ThrowIfFailed(record_->put_ChanchedChild(1));
    ThrowIfFailed(synonym_->put_Del(1));
    table_->UpdateItem(p);
    stored = true;
  });
  if (!stored) return;
  synonyms_->DeleteSelected();
  // Selects the row above the removed one: after removing row 3, row 2 is selected. For row 0
  // there is none above, and no selection is made here.
  if (t > 0) synonyms_->SelectRow(t - 1);
  AfterStore();
}
