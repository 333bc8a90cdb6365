/*
 * Loads a COM collection of mail entries into a list and keeps the rows, the letter box and the
 * commands' enabled state in step. Both loads, by user and by sender, go through Load, which
 * refills the list, selects the first row, then calls Step and UpdateCommands. A row's item data
 * leads back to its entry through EntryAt, where reading, deleting, answering and opening begin.
 * senderMode_ records which of Refresh and RefreshProject was called last, so that a refresh
 * repeats it.
 */
#include "manager/mail/InboxForm.h"

#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QToolButton>
#include <algorithm>
#include <optional>
#include <vector>

#include "com/CollectionItem.h"
#include "common/LogFile.h"
#include "common/MessageTable.h"
#include "manager/controls/AssociatedProgram.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/CommandIds.h"
#include "manager/controls/ListColors.h"
#include "manager/controls/LoginInfo.h"
#include "manager/controls/RecordListCtrl.h"
#include "manager/controls/RecordValue.h"
#include "manager/mail/InboxRules.h"
#include "manager/mail/Mail.h"
#include "manager/results/ResumeFileStore.h"
#include "ui/PlainText.h"

namespace {

constexpr const char* kUnit = "Inbox";
// The header ends at 3 + 19 = 22, which leaves 3 pixels above the list at 25.
constexpr int kHeaderTop = 3;
constexpr int kHeaderHeight = 19;
constexpr int kListTop = 25;
constexpr int kLabelHeight = 20;
constexpr int kButtonWidth = 23;

void LogError(const std::string& text) {
  if (g_pLogFile) g_pLogFile->WriteError(text);
}

// 70 pixels, or what a whole date takes in the list's font.
int DateColumnWidth(const QWidget& list) {
  // The sample text has the widest form of a date, and the 12 pixels are added as margin; a large
  // font thus widens the column beyond 70.
  return std::max(70, list.fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000")) + 12);
}

InboxRow RowOf(IInbox& entry) {
  return {ValueOf(entry, &IInbox::get_DateRecord), TextOf(entry, &IInbox::get_From), TextOf(entry, &IInbox::get_To),
          TextOf(entry, &IInbox::get_Subject), ValueOf(entry, &IInbox::get_Item)};
}

}  // namespace

CInboxForm::CInboxForm(QWidget* parent) : CPageView(parent), files_(std::make_unique<CResumeFileStore>()) {
  setObjectName("InboxForm");
  // A failure here is only logged and leaves inbox_ empty; Load tries the creation again.
  if (FAILED(CreateInstance(CLSID_InboxsObj, &inbox_)))
    LogError(MessageText(Msg::FailedFunctionReinstall, "CreateInstance(__uuidof(InboxsObj))", kUnit, __LINE__));
  BuildControls();
  UpdateCommands();
}

CInboxForm::~CInboxForm() = default;

void CInboxForm::BuildControls() {
  header_ = new QLabel(this);
  header_->setObjectName("header");
  SetTitleLabel(*header_, "E-mails with non-resume");

  list_ = new CRecordListCtrl(this);
  list_->setObjectName("inboxList");
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  list_->InsertColumn(0, "Date", Qt::AlignLeft, DateColumnWidth(*list_));
  list_->InsertColumn(1, "From", Qt::AlignLeft, 170);
  list_->InsertColumn(2, "To", Qt::AlignLeft, 170);
  list_->InsertColumn(3, "Subject", Qt::AlignLeft, 300);
  list_->m_bColorRows = true;
  LoadListColors(*list_);

  letterLabel_ = new QLabel("Letter", this);
  letterLabel_->setObjectName("letterLabel");
  viewButton_ = new QToolButton(this);
  viewButton_->setObjectName("viewFile");
  viewButton_->setIcon(QIcon(":/icons/folder-open.svg"));
  viewButton_->setToolTip("Open file");
  viewButton_->setAutoRaise(true);
  viewButton_->setCursor(Qt::PointingHandCursor);
  letter_ = new QPlainTextEdit(this);
  letter_->setObjectName("letter");
  letter_->setReadOnly(true);
  letter_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  // AddAction takes handlers that return void, and OnButtonViewFile returns a bool, so this action
  // is connected through a lambda.
  open_ = AddAction("Open", {}, nullptr);
  connect(open_, &QAction::triggered, this, [this] { OnButtonViewFile(); });
  reply_ = AddAction("Reply to Sender", {}, &CInboxForm::OnReply);
  delete_ = AddAction("Delete", "Ctrl+Del", &CInboxForm::OnDelete);
  deleteAll_ = AddAction("Delete All", {}, &CInboxForm::OnDeleteAll);
  refresh_ = AddAction("Refresh", "Shift+F5", &CInboxForm::OnRefreshCommand);

  connect(viewButton_, &QToolButton::clicked, this, [this] { OnButtonViewFile(); });
  connect(list_, &QAbstractItemView::clicked, this, [this] { Step(); });
  connect(list_, &QAbstractItemView::doubleClicked, this, [this] { OnButtonViewFile(); });
  // Keyboard moves change the current row without a click, so they need this connection. While
  // Load rebuilds the list, the changes of row are ignored.
  connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
    if (!loading_) Step();
  });
  connect(list_, &QWidget::customContextMenuRequested, this, &CInboxForm::ShowContextMenu);
}

// The keys are the main window's Remove and Refresh, which it hands to this
// page; the menu only names them.
QAction* CInboxForm::AddAction(const QString& text, const QString& key, void (CInboxForm::*handler)()) {
  // A menu shows the text after the tab in its shortcut column. No shortcut is set on the action,
  // so the key does not trigger it from here.
  auto* action = new QAction(key.isEmpty() ? text : text + '\t' + key, this);
  if (handler) connect(action, &QAction::triggered, this, handler);
  return action;
}

void CInboxForm::OnRefresh() { RefreshProject(); }

// Delete and Reply while the list has rows, as their menu entries; Refresh always.
CommandState CInboxForm::StateOf(int command) const {
  switch (command) {
    case cmd::kRemove:
      return CommandState::Runs(delete_->isEnabled());
    case cmd::kReply:
      return CommandState::Runs(reply_->isEnabled());
    case cmd::kRefresh:
      return CommandState::Runs(true);
    default:
      return {};
  }
}

// True means that the command belongs to this page, even when its action is disabled and nothing
// was done.
bool CInboxForm::OnCommand(int command) {
  switch (command) {
    case cmd::kRemove:
      if (delete_->isEnabled()) OnDelete();
      return true;
    case cmd::kRefresh:
      OnRefreshCommand();
      return true;
    case cmd::kReply:
      if (reply_->isEnabled()) OnReply();
      return true;
    default:
      return false;
  }
}

template <class LoadEntries>
void CInboxForm::Load(const char* function, LoadEntries&& loadEntries) {
  // Set before the rows go, because removing and adding them can change the current row, and Step
  // would then read entries from a half-built list.
  loading_ = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  list_->setUpdatesEnabled(false);
  list_->DeleteAllRows();
  if (!inbox_ && FAILED(CreateInstance(CLSID_InboxsObj, &inbox_)))
    LogError(MessageText(Msg::FailedFunctionReinstall, "CreateInstance(__uuidof(InboxsObj))", kUnit, __LINE__));
  if (inbox_) {
    RunReported(function, [&] {
      // loadEntries returns an HRESULT; a failed one is thrown before FillList, and as the old
      // rows are already gone, the list stays empty.
      ThrowIfFailed(loadEntries(*inbox_.Get()));
      FillList();
    });
  }
  list_->setUpdatesEnabled(true);
  // Cleared before the selection and the Step below, since Step returns at once while it is set.
  loading_ = false;
  if (list_->GetItemCount() > 0) list_->SelectRow(0);
  // Called also for an empty list, so that the letter of an earlier load does not stay in the box.
  Step();
  UpdateCommands();
  QApplication::restoreOverrideCursor();
}

// Reads all entries first and adds them after sorting. The row number therefore need not match the
// collection's index, and each row carries the entry's own item value.
void CInboxForm::FillList() {
  std::vector<InboxRow> rows;
  const LONG count = ValueOf(*inbox_.Get(), &IInboxs::get_Count);
  for (LONG i = 0; i < count; ++i) rows.push_back(RowOf(*ItemOf<IInbox>(*inbox_.Get(), i).Get()));
  // By date as a date: the text of a date does not sort across years.
  CInboxRules::SortByDate(rows);
  for (const InboxRow& row : rows)
    list_->AddRow(RowDateText3{false, row.date, {row.from, row.to, row.subject}, static_cast<DWORD>(row.item)});
}

void CInboxForm::RefreshProject() {
  senderMode_ = false;
  const LONG user = gc_user.GetUserId();
  Load("CInbox::RefreshProject()", [user](IInboxs& inbox) { return inbox.InitProjectsByUser(user); });
}

void CInboxForm::Refresh(const std::string& sender) {
  senderMode_ = true;
  sender_ = sender;
  Init();
}

void CInboxForm::Init() {
  // The lambda holds this string by reference; that is sound because Load calls it before
  // returning.
  const Bstr sender(sender_);
  Load("CInbox::Init()", [&sender](IInboxs& inbox) { return inbox.Init(sender); });
}

void CInboxForm::OnRefreshCommand() {
  if (senderMode_)
    Init();
  else
    RefreshProject();
}

ComPtr<IInbox> CInboxForm::EntryAt(DWORD item) const {
  // Item data of 0xFFFFFFFF turns into -1 as a LONG and is refused here. With a count of 5, the
  // items 0 to 4 pass both tests.
  if (!inbox_ || static_cast<LONG>(item) < 0) return nullptr;
  if (static_cast<LONG>(item) >= ValueOf(*inbox_.Get(), &IInboxs::get_Count)) return nullptr;
  return ItemOf<IInbox>(*inbox_.Get(), static_cast<LONG>(item));
}

ComPtr<IInbox> CInboxForm::SelectedEntry() const {
  const int mark = list_->GetSelectionMark();
  // The selection mark alone is not enough: the marked row must also be selected, or there is no
  // entry to act on.
  if (mark < 0 || !list_->selectionModel()->isRowSelected(mark, QModelIndex())) return nullptr;
  return EntryAt(list_->GetItemData(mark));
}

void CInboxForm::Step() {
  if (loading_) return;
  // Emptied before the entry is read, so a failed read cannot leave another entry's letter on
  // show.
  letter_->clear();
  RunReported("CInbox::Step()", [&] {
    if (ComPtr<IInbox> entry = SelectedEntry()) letter_->setPlainText(QTextOf(*entry.Get(), &IInbox::get_Letter));
  });
}

// Flags the entry as deleted, then has the collection store it by its index. The list's other rows
// keep their item data without a reload, so this relies on the collection not renumbering its
// entries.
void CInboxForm::DeleteEntry(IInbox& entry, LONG item) {
  ThrowIfFailed(entry.put_Del(1));
  ThrowIfFailed(inbox_->UpdateItem(item));
}

void CInboxForm::OnDelete() {
  // The empty list is tested first, so no question is asked when there is nothing to delete.
  if (list_->GetItemCount() == 0 || ConfirmRemove(this, "") != IDYES) return;
  RunReported("CInbox::OnDelete()", [&] {
    ComPtr<IInbox> entry = SelectedEntry();
    if (!entry) return;
    // Taken before the row is deleted, as it is needed afterwards to choose the new selection.
    const int row = list_->GetSelectionMark();
    DeleteEntry(*entry.Get(), static_cast<LONG>(list_->GetSelectedData()));
    list_->DeleteSelected();
    // The row that took the deleted one's place, or the new last row.
    if (list_->GetItemCount() > 0) list_->SelectRow(std::min(row, list_->GetItemCount() - 1));
  });
  Step();
  UpdateCommands();
}

void CInboxForm::OnDeleteAll() {
  if (list_->GetItemCount() == 0 || ConfirmRemove(this, "") != IDYES) return;
  // Counted once before the loop, because the list shrinks while it runs.
  const int rows = list_->GetItemCount();
  RunReported("CInbox::OnDeleteAll()", [&] {
    for (int i = 0; i < rows; ++i) {
      // Row 0 is read each time, since the next row moves up when the first is deleted.
      const DWORD item = list_->GetItemData(0);
      ComPtr<IInbox> entry = EntryAt(item);
      if (!entry) continue;
      // Comes before the row is removed, so an entry whose update throws is still in the list.
      DeleteEntry(*entry.Get(), static_cast<LONG>(item));
      list_->SelectRow(0);
      list_->DeleteSelected();
    }
  });
  if (list_->GetItemCount() > 0) list_->SelectRow(0);
  Step();
  UpdateCommands();
}

void CInboxForm::OnReply() {
  if (!CheckMailSettings()) return;
  InboxReply reply;
  bool refused = false;
  RunReported("CInbox::OnReply()", [&] {
    ComPtr<IInbox> entry = SelectedEntry();
    if (!entry) return;
    reply = CInboxRules::Reply(TextOf(*entry.Get(), &IInbox::get_From), TextOf(*entry.Get(), &IInbox::get_Subject));
    // The refusal is only noted here and shown after RunReported has returned.
    refused = !reply.refusal.empty();
  });
  if (refused) {
    ShowPlainBox(this, QMessageBox::Warning, "Error of mail sending.", QString::fromStdString(reply.refusal));
    return;
  }
  CMail dialog(reply.to, reply.subject, std::nullopt, this);
  dialog.SetCaption(reply.subject);
  dialog.exec();
}

bool CInboxForm::OnButtonViewFile() {
  bool opened = false;
  RunReported("CInbox::OnButtonViewFile()", [&] {
    ComPtr<IInbox> entry = SelectedEntry();
    if (!entry) return;
    ComPtr<ICandidateFile> file = ChildObjectOf<ICandidateFile>(*entry.Get(), &IInbox::get_CandidateFile);
    // The file object is filled by the entry's Id, not by its index; the name and body are read
    // from it afterwards.
    ThrowIfFailed(file->ReadInboxFile(ValueOf(*entry.Get(), &IInbox::get_Id)));
    const std::string name = TextOf(*file.Get(), &ICandidateFile::get_FileName);
    Variant body;
    ThrowIfFailed(file->get_FileBody(&body));
    // An entry without file bytes ends here with false and without a message.
    if (!GetSafeArrayData(body) || body.bytes().empty()) return;
    // Used for the messages only; Write receives the name as stored.
    const std::string safeName = CResumeFileStore::SafeName(name);
    // Nothing is opened unless this very file was written whole.
    const std::optional<std::string> path = files_->Write(name, body.bytes());
    if (!path) {
      const std::string text = MessageText(Msg::FileIoError, safeName);
      LogError(text);
      ShowErrorMessage(text);
      return;
    }
    opened = OpenWithAssociatedProgram(*path, 1);
    if (!opened) {
      // The copy just written has no further use when no program took it, so it is dropped before
      // the message appears.
      files_->DiscardLatest();
      ShowErrorMessage(MessageText(Msg::CantOpenFile, safeName));
    }
  });
  return opened;
}

std::string CInboxForm::FileFolder() const { return files_->FolderPath(); }

void CInboxForm::UpdateCommands() {
  const bool rows = list_->GetItemCount() > 0;
  // The commands follow the number of rows, not the selection; handlers that need an entry test
  // for it themselves.
  for (QAction* action : {open_, reply_, delete_, deleteAll_}) action->setEnabled(rows);
  // Sent after the actions are set, because StateOf reads its answers from them.
  emit CommandStatesChanged();
  viewButton_->setEnabled(rows);
}

// The caller owns the menu, while the actions stay with the form, so they survive the menu and can
// be added to the next one.
std::unique_ptr<QMenu> CInboxForm::CreateContextMenu() {
  UpdateCommands();
  auto menu = std::make_unique<QMenu>(this);
  menu->addAction(open_);
  menu->addSeparator();
  menu->addAction(reply_);
  menu->addSeparator();
  menu->addAction(delete_);
  menu->addAction(deleteAll_);
  menu->addSeparator();
  menu->addAction(refresh_);
  return menu;
}

void CInboxForm::ShowContextMenu(const QPoint& position) {
  std::unique_ptr<QMenu> menu = CreateContextMenu();
  // The position is relative to the viewport, not to the list with its header. exec returns when
  // the menu closes, so the menu lives long enough.
  menu->exec(list_->viewport()->mapToGlobal(position));
}

// The list takes the upper half, the letter the lower; the view button
// sits at the right end of the letter's label.
void CInboxForm::resizeEvent(QResizeEvent* event) {
  CPageView::resizeEvent(event);
  const int w = width();
  const int h = height();
  // For a height of 600 the middle is 300: the list runs from 25 to 300 and the letter from 325 to
  // 600. On a very low page max keeps the heights from going negative.
  const int middle = h / 2;
  header_->setGeometry(0, kHeaderTop, w, kHeaderHeight);
  list_->setGeometry(0, kListTop, w, std::max(0, middle - kListTop));
  letterLabel_->setGeometry(0, middle + 3, std::max(0, w - kButtonWidth - 1), kLabelHeight);
  viewButton_->setGeometry(w - kButtonWidth, middle + 3, kButtonWidth, kLabelHeight);
  letter_->setGeometry(0, middle + 25, w, std::max(0, h - middle - 25));
  // Set after the list has its new size, from the date column's actual width, which depends on the
  // font.
  list_->setColumnWidth(3, CInboxRules::SubjectColumnWidth(w, list_->columnWidth(0)));
}
