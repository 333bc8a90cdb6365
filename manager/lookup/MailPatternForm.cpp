/*
 * Shows the templates of the shared collection g_pIMailPatterns in a two-column list and carries
 * out the commands that add, edit and remove them. Each row's item data is an index into that
 * collection, which leads the handlers from the selected row to its template. A change is written
 * into the template object, marked as new, edited or deleted, and handed to UpdateItem; the list
 * is touched only after that has succeeded. The dialogs run before RunReported is entered, so it
 * covers just the loading and storing steps.
 */
#include "manager/lookup/MailPatternForm.h"

#include <QItemSelectionModel>
#include <QMenu>
#include <QScrollBar>
#include <QVBoxLayout>
#include <optional>

#include "com/CollectionItem.h"
#include "com/OleDate.h"
#include "common/LogFile.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/CommandIds.h"
#include "manager/controls/CommandRights.h"
#include "manager/controls/RecordListCtrl.h"
#include "manager/controls/RecordPageCommands.h"
#include "manager/controls/RecordValue.h"
#include "manager/controls/SharedCollections.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"
#include "manager/lookup/DlgMailPattern.h"
#include "manager/lookup/LookupRules.h"

namespace {

constexpr DWORD kNoRow = CRecordPageCommands::kNoRow;

// Sets only the texts and the item data; OnEdit adds update and row to the result when an existing
// row is to be rewritten.
RowText2 Row(const std::string& name, DATE changed, DWORD itemData) {
  RowText2 row;
  row.texts = {name, CRecordListCtrl::FormatDate(changed)};
  row.itemData = itemData;
  return row;
}

struct Template {
  std::string name;
  std::string letter;
  std::string subject;
};

// The texts and the date of the change: now.
void PutTemplate(IMailPattern& pattern, const Template& values) {
  // A put that fails throws, so the caller does not go on to mark and store a half-filled
  // template.
  ThrowIfFailed(pattern.put_Name(Bstr(values.name)));
  ThrowIfFailed(pattern.put_MailPattern(Bstr(values.letter)));
  ThrowIfFailed(pattern.put_Subject(Bstr(values.subject)));
  // The callers read this date back from the object for the list, so that row and record show the
  // same moment.
  ThrowIfFailed(pattern.put_DateRecord(DateNow()));
}

// Shows the dialog with the caption and the preset texts; the texts on OK.
std::optional<Template> AskTemplate(QWidget* owner, const std::string& action, const Template& preset) {
  CDlgMailPattern dialog(QString::fromStdString(CLookupRules::MailPatternCaption(action)), owner);
  dialog.SetValues(preset.name, preset.letter, preset.subject);
  // A cancelled dialog gives nullopt, which keeps it apart from an OK with empty texts.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  Template values;
  dialog.GetValues(values.name, values.letter, values.subject);
  return values;
}

}  // namespace

CMailPatternForm::CMailPatternForm(QWidget* parent) : CPageView(parent), list_(new CRecordListCtrl) {
  setObjectName("MailPatternForm");
  list_->setObjectName("templateList");
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->InsertColumn(0, LoadResString(str::kTemplates), Qt::AlignLeft, 400);
  list_->InsertColumn(1, LoadResString(str::kDate), Qt::AlignLeft, 100);
  LoadListColors(*list_);
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  // A double click goes straight to OnEdit without asking StateOf, so OnEdit has to check the
  // selection and the rights itself.
  connect(list_, &QAbstractItemView::doubleClicked, this, [this] { OnEdit(); });
  connect(list_, &QWidget::customContextMenuRequested, this, &CMailPatternForm::ShowContextMenu);
  WatchList(*list_);

  menu_ = CRecordPageCommands::MakeMenu(this, [this](int command) { OnCommand(command); });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The list was created without a parent; adding it to the form's layout makes it a child of the
  // form, which then deletes it.
  layout->addWidget(list_);
}

CommandState CMailPatternForm::StateOf(int command) const {
  // The right is passed as true whatever the user's level: the handlers check it themselves and
  // can then tell the user why nothing happens. Only the selection changes the state here.
  return CRecordPageCommands::State(command, true,
                                    CRecordPageCommands::SelectedData(*list_) != CRecordPageCommands::kNoRow);
}

bool CMailPatternForm::OnCommand(int command) {
  // The handlers are told apart by their place alone: Add, Edit, Remove, Refresh.
  return CRecordPageCommands::Route(
      command, {[this] { OnAdd(); }, [this] { OnEdit(); }, [this] { OnDel(); }, [this] { OnRefresh(); }});
}

void CMailPatternForm::OnRefresh() {
  // Cleared before the checks below, so that an early return leaves an empty list and no rows from
  // an earlier load.
  list_->DeleteAllRows();
  // Barred levels are shown nothing.
  if (!g_pIMailPatterns || !IsCommandPermitted(cmd::kMailTemplates)) return;
  RunReported("CMailPatternForm::OnRefresh()", [&] {
    // Init comes first because the count and the indexes used below must belong to the reloaded
    // collection.
    ThrowIfFailed(g_pIMailPatterns->Init());
    const LONG count = ValueOf(*g_pIMailPatterns.Get(), &IMailPatterns::get_Count);
    for (LONG i = 0; i < count; ++i) {
      ComPtr<IMailPattern> pattern = ItemOf<IMailPattern>(*g_pIMailPatterns.Get(), i);
      // get_Item supplies the index that OnEdit and OnDel later pass to ItemOf, so it has to be
      // the template's position in the collection.
      list_->AddRow(Row(TextOf(*pattern.Get(), &IMailPattern::get_Name),
                        ValueOf(*pattern.Get(), &IMailPattern::get_DateRecord),
                        static_cast<DWORD>(ValueOf(*pattern.Get(), &IMailPattern::get_Item))));
    }
    list_->SelectRow(0);
  });
  FitColumns();
}

void CMailPatternForm::OnAdd() {
  // OnRefresh passes over a missing right in silence; here IsPermitted shows a box, since the user
  // asked for a change.
  if (!g_pIMailPatterns || !CLookupRules::IsPermitted(this, cmd::kMailTemplates)) return;
  const std::optional<Template> values = AskTemplate(this, "Add", {});
  if (!values) return;
  RunReported("CMailPatternForm::OnAdd()", [&] {
    ComPtr<IMailPattern> pattern;
    if (FAILED(CreateInstance(CLSID_MailPatternObj, &pattern))) {
      if (g_pLogFile)
        g_pLogFile->WriteError(
            "Error in void CMailPatternForm::OnAdd() for m_pIMailPattern.CreateInstance(__uuidof(MailPatternObj))");
      return;
    }
    // Read before Add, the count is the index the new template will get at the end: with three
    // templates at 0 to 2 it is 3. UpdateItem and the new row both use it.
    const LONG index = ValueOf(*g_pIMailPatterns.Get(), &IMailPatterns::get_Count);
    PutTemplate(*pattern.Get(), *values);
    // The mark must be set before UpdateItem, which is given only an index and has to find the
    // kind of change in the object.
    ThrowIfFailed(pattern->put_New(1));
    ThrowIfFailed(g_pIMailPatterns->Add(pattern.Get()));
    ThrowIfFailed(g_pIMailPatterns->UpdateItem(index));
    // Reached only when every step above succeeded, so a template that failed to be stored gets no
    // row.
    list_->AddRow(Row(values->name, ValueOf(*pattern.Get(), &IMailPattern::get_DateRecord), index));
    FitColumns();
  });
}

void CMailPatternForm::OnEdit() {
  const DWORD index = CRecordPageCommands::SelectedData(*list_);
  if (index == kNoRow || !g_pIMailPatterns || !CLookupRules::IsPermitted(this, cmd::kMailTemplates)) return;
  // The row is noted together with the index before the dialog opens, so that the row rewritten at
  // the end is the one whose template was read.
  const int row = list_->GetSelectionMark();
  ComPtr<IMailPattern> pattern;
  Template shown;
  // Reading has its own handler because a failure must end the method before the dialog would open
  // with empty texts. The "(0)" in the name tells this failure from one while storing.
  try {
    pattern = ItemOf<IMailPattern>(*g_pIMailPatterns.Get(), static_cast<LONG>(index));
    shown = {TextOf(*pattern.Get(), &IMailPattern::get_Name), TextOf(*pattern.Get(), &IMailPattern::get_MailPattern),
             TextOf(*pattern.Get(), &IMailPattern::get_Subject)};
  } catch (...) {
    ReportUnexpectedError("CMailPatternForm::OnEdit(0)");
    return;
  }
  const std::optional<Template> values = AskTemplate(this, "Edit", shown);
  if (!values) return;
  RunReported("CMailPatternForm::OnEdit()", [&] {
    PutTemplate(*pattern.Get(), *values);
    ThrowIfFailed(pattern->put_Edit(1));
    ThrowIfFailed(g_pIMailPatterns->UpdateItem(static_cast<LONG>(index)));
    RowText2 changed = Row(values->name, ValueOf(*pattern.Get(), &IMailPattern::get_DateRecord), index);
    // With update set, AddRow rewrites the row given instead of appending a second one for the
    // same template.
    changed.update = true;
    changed.row = row;
    list_->AddRow(changed);
  });
}

void CMailPatternForm::OnDel() {
  if (!g_pIMailPatterns || !CLookupRules::IsPermitted(this, cmd::kMailTemplates)) return;
  if (ConfirmRemove(this, "") != IDYES) return;
  // Read after the question, so the template marked and the row deleted below both follow the
  // selection as it is once the user has answered.
  const DWORD index = CRecordPageCommands::SelectedData(*list_);
  if (index == kNoRow) return;
  RunReported("CMailPatternForm::OnDel()", [&] {
    ComPtr<IMailPattern> pattern = ItemOf<IMailPattern>(*g_pIMailPatterns.Get(), static_cast<LONG>(index));
    // Marked and stored while the index still leads to the template; if either step throws, the
    // row stays in the list.
    ThrowIfFailed(pattern->put_Del(1));
    ThrowIfFailed(g_pIMailPatterns->UpdateItem(static_cast<LONG>(index)));
    // Taken before the row goes: deleting clears the selection.
    const int mark = list_->GetSelectionMark();
    list_->DeleteSelected();
    // The row that took the removed one's place.
    list_->SelectRow(mark);
  });
}

void CMailPatternForm::resizeEvent(QResizeEvent* event) {
  CPageView::resizeEvent(event);
  FitColumns();
}

// Half the width each; the date column leaves room for a vertical scroll bar.
void CMailPatternForm::FitColumns() {
  // At a width of 600 each half is 300, and the date column gets 280 beside a visible scroll bar
  // or 296 without one.
  const int half = width() / 2;
  list_->setColumnWidth(0, half);
  list_->setColumnWidth(1, list_->verticalScrollBar()->isVisible() ? half - 20 : half - 4);
}

// Add for administrators; Edit and Remove for them while there are rows.
void CMailPatternForm::ShowContextMenu(const QPoint& position) {
  // The right and the row count are looked up each time the menu opens, so the entries follow the
  // list as it is now.
  const bool administrator = IsCommandPermitted(cmd::kMailTemplates);
  CRecordPageCommands::Enable(*menu_, administrator, administrator && list_->GetItemCount() > 0);
  // The position is mapped through the viewport because item views report it in viewport
  // coordinates. popup does not wait for a choice; that arrives later through the callback given
  // to MakeMenu.
  menu_->popup(list_->viewport()->mapToGlobal(position));
}
