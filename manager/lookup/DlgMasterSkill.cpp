/*
 * Edits a skill group's name and moves skills between an available list and a member list. Each
 * row carries a skill's position in the master collection, and OnAdd and OnRemove pass that
 * position to MoveEntry, which builds a new entry and appends it to the receiving collection. The
 * rows are changed after that, so the lists follow the collections. The name takes a separate
 * path: SetName fills the edit, and OnOK trims it into name_ before accepting.
 */
#include "manager/lookup/DlgMasterSkill.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QVBoxLayout>

#include "com/CollectionItem.h"
#include "common/LogFile.h"
#include "manager/controls/ClientFormats.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/ControlLooks.h"
#include "manager/controls/ListColors.h"
#include "manager/controls/RecordListCtrl.h"
#include "manager/controls/RecordValue.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"
#include "ui/Label.h"
#include "ui/TipButton.h"

namespace {

constexpr int kBoldBottomLeft = 0x241;
const QColor kRequiredBlue(41, 100, 190);

CLabel* MakeNote(const std::string& text, const char* name) {
  auto* label = new CLabel(QString::fromStdString(text));
  label->setObjectName(name);
  label->SetFontStyle(kBoldBottomLeft);
  label->SetTextColor(kRequiredBlue);
  return label;
}

// The last column stretches, so the single column fills the list whatever its starting width.
CRecordListCtrl* MakeList(const char* name, int caption) {
  auto* list = new CRecordListCtrl;
  list->setObjectName(name);
  list->InsertColumn(0, LoadResString(caption), Qt::AlignLeft, 100);
  list->horizontalHeader()->setStretchLastSection(true);
  list->m_bColorRows = true;
  list->setMinimumSize(220, 240);
  return list;
}

// One row per entry: its name, and the master skill's position as item data.
void FillList(CRecordListCtrl& list, ICollectionShape& entries) {
  const LONG count = ValueOf(entries, &ICollectionShape::get_Count);
  for (LONG i = 0; i < count; ++i) {
    ComPtr<IRecordShape> entry = ItemOf<IRecordShape>(entries, i);
    // Entries marked Del stay in the collection but get no row. Row numbers and collection indexes
    // can therefore differ, and code must go by the item data instead of the row.
    if (ValueOf(*entry.Get(), &IRecordShape::get_Del)) continue;
    list.InsertRow(TextOf(*entry.Get(), &IRecordShape::get_Name),
                   static_cast<DWORD>(ValueOf(*entry.Get(), &IRecordShape::get_Item)));
  }
  list.SelectRow(0);
}

}  // namespace

// The three collections are held by reference and must outlive the dialog. The moves change them
// at once, and Cancel does not undo that.
CDlgMasterSkill::CDlgMasterSkill(const std::string& caption, IMasterSkills& skills, ILookSkills& available,
                                 ICurrentSkills& current, int groupFlag, QWidget* owner)
    : QDialog(owner),
      skills_(skills),
      available_(available),
      current_(current),
      edit_(new QLineEdit),
      availableList_(MakeList("availableList", str::kAvailableSkills)),  // "List of available skills"
      currentList_(MakeList("currentList", str::kGroupSkills)),          // "Skills of this group"
      add_(new CTipButton),
      remove_(new CTipButton) {
  BuildControls(caption);
  LoadListColors(*availableList_);
  // The lists are filled after BuildControls, with their column already in place from MakeList.
  RunReported("CDlgMasterSkill::OnInitDialog()", [this] {
    FillAvailable();
    FillCurrent();
  });
  // A groupFlag of 0 still allows the name to be edited; it blocks the moves alone.
  add_->setEnabled(groupFlag != 0);
  remove_->setEnabled(groupFlag != 0);
}

CDlgMasterSkill::~CDlgMasterSkill() { balloon_.Hide(); }

void CDlgMasterSkill::BuildControls(const std::string& caption) {
  setObjectName("DlgMasterSkill");
  setWindowTitle(QString::fromStdString(caption));
  edit_->setObjectName("name");
  edit_->setMaxLength(kNameLimit);
  add_->setObjectName("add");
  remove_->setObjectName("remove");
  SetButtonImage(*add_, QStringLiteral(":/icons/chevron-right.svg"), 0, 0, LoadResString(str::kAdd), false, 16);
  SetButtonImage(*remove_, QStringLiteral(":/icons/chevron-left.svg"), 0, 0, LoadResString(str::kRemove), false, 16);
  connect(add_, &QPushButton::clicked, this, &CDlgMasterSkill::OnAdd);
  connect(remove_, &QPushButton::clicked, this, &CDlgMasterSkill::OnRemove);
  // A double click reaches the list even when the Add button is disabled, so the handler asks the
  // button first. Otherwise a dialog opened with groupFlag 0 could still change the members.
  connect(availableList_, &QAbstractItemView::doubleClicked, this, [this] {
    if (add_->isEnabled()) OnAdd();
  });
  connect(currentList_, &QAbstractItemView::doubleClicked, this, [this] {
    if (remove_->isEnabled()) OnRemove();
  });

  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(MakeNote(FormatRequiredLabel(LoadResString(str::kName)), "nameLabel"));  // "Name *:"
  nameRow->addWidget(edit_, 1);

  auto* moves = new QVBoxLayout;
  moves->addStretch(1);
  moves->addWidget(add_);
  moves->addWidget(remove_);
  moves->addStretch(1);
  auto* lists = new QHBoxLayout;
  lists->addWidget(availableList_, 1);
  lists->addLayout(moves);
  lists->addWidget(currentList_, 1);

  auto* ok = new CTipButton(tr("OK"));
  ok->setObjectName("ok");
  ok->setDefault(true);
  auto* cancel = new CTipButton(tr("Cancel"));
  cancel->setObjectName("cancel");
  auto* buttons = new QDialogButtonBox;
  buttons->addButton(ok, QDialogButtonBox::AcceptRole);
  buttons->addButton(cancel, QDialogButtonBox::RejectRole);
  // OK goes to OnOK and not straight to accept, so a blank name can keep the dialog open.
  connect(ok, &QPushButton::clicked, this, &CDlgMasterSkill::OnOK);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(nameRow);
  layout->addWidget(MakeNote(LoadResString(str::kGroupRecordsNote), "availableNote"));
  layout->addLayout(lists, 1);
  layout->addWidget(MakeNote(LoadResString(str::kRequiredFieldsNote), "requiredNote"));
  layout->addWidget(buttons);
}

void CDlgMasterSkill::SetName(const std::string& name) { edit_->setText(QString::fromStdString(name)); }

void CDlgMasterSkill::FillAvailable() { FillList(*availableList_, available_); }

void CDlgMasterSkill::FillCurrent() { FillList(*currentList_, current_); }

// Looks up the master skill at the position and returns its name and id through the last two
// parameters, which the callers need for the new row and for finding the old entry. If the entry
// object cannot be made, it returns false with nothing appended, and the callers leave both lists
// as they were.
template <class Entry>
bool CDlgMasterSkill::MoveEntry(ICollectionShape& to, const CLSID& entryClass, LONG position, const char* failure,
                                const char* logLine, std::string& name, LONG& id) {
  ComPtr<IMasterSkill> skill = ItemOf<IMasterSkill>(skills_, position);
  name = TextOf(*skill.Get(), &IMasterSkill::get_Name);
  id = ValueOf(*skill.Get(), &IMasterSkill::get_Id);
  ComPtr<Entry> entry;
  if (FAILED(CreateInstance(entryClass, &entry)) || !entry) {
    if (g_pLogFile) g_pLogFile->WriteError(logLine);
    ShowErrorMessage(failure);
    return false;
  }
  // Item keeps the master position, the value FillList reads back as row data. A later fill from
  // the same collection therefore gives rows that can be moved again.
  ThrowIfFailed(entry->put_Item(position));
  ThrowIfFailed(entry->put_Name(Bstr(name)));
  ThrowIfFailed(entry->put_Id(id));
  // New is set before Add, so the entry is complete when the collection receives it.
  ThrowIfFailed(entry->put_New(1));
  ThrowIfFailed(to.Add(entry.Get()));
  return true;
}

void CDlgMasterSkill::OnAdd() {
  RunReported("CDlgMasterSkill::OnAdd()", [this] {
    // Two different numbers are in play: a is the row in the available list, b the skill's
    // position in the master collection.
    const int a = availableList_->GetSelectionMark();
    if (a < 0) return;
    const LONG b = static_cast<LONG>(availableList_->GetSelectedData());
    if (b < 0) return;
    std::string name;
    LONG id = 0;
    if (!MoveEntry<ICurrentSkill>(
            current_, CLSID_CurrentSkillObj, b, "Error of adding element",
            "Error in CDlgMasterSkill - m_pICurrentSkill.CreateInstance(__uuidof(CurrentSkillObj))", name, id))
      return;
    // The new row gets the same position as its data, so OnRemove can move the skill back.
    currentList_->SelectRow(currentList_->InsertRow(name, static_cast<DWORD>(b)));
    availableList_->DeleteSelected();
    // The selection moves to the row above: after row 3 leaves, row 2 is selected.
    if (a > 0) availableList_->SelectRow(a - 1);
  });
}

void CDlgMasterSkill::OnRemove() {
  RunReported("CDlgMasterSkill::OnRemove()", [this] {
    if (currentList_->GetSelectionMark() < 0) return;
    const LONG b = static_cast<LONG>(currentList_->GetSelectedData());
    if (b < 0) return;
    std::string name;
    LONG id = 0;
    // The new available entry is made first. If that fails, the member is not marked and keeps its
    // row.
    if (!MoveEntry<ILookSkill>(available_, CLSID_LookSkillObj, b, "Error of removing element",
                               "Error in CDlgMasterSkill - m_pILookSkill.CreateInstance(__uuidof(LookSkillObj));", name,
                               id))
      return;
    availableList_->SelectRow(availableList_->InsertRow(name, static_cast<DWORD>(b)));
    const LONG count = ValueOf(current_, &ICollectionShape::get_Count);
    // Finds the member by id and skips entries already marked Del. If entry 0 was removed and the
    // same skill came back as entry 5, a second removal passes over entry 0 and marks entry 5.
    for (LONG i = 0; i < count; ++i) {
      ComPtr<ICurrentSkill> entry = ItemOf<ICurrentSkill>(current_, i);
      // The entry not yet taken out: a skill moved out, in and out again ends out.
      if (ValueOf(*entry.Get(), &ICurrentSkill::get_Id) != id || ValueOf(*entry.Get(), &ICurrentSkill::get_Del))
        continue;
      // The entry is marked and not taken out, so the positions of the others hold. One added in
      // this dialog and then removed has had both New and Del set, which the caller must expect
      // when storing.
      ThrowIfFailed(entry->put_Del(1));
      break;
    }
    currentList_->DeleteSelected();
    currentList_->SelectRow(0);
  });
}

void CDlgMasterSkill::OnOK() {
  // name_ is set here and nowhere else, so Name() is empty until OK, even after SetName. The edit
  // is rewritten before the test, so a name of blanks leaves the field empty.
  name_ = TrimString(edit_->text().toStdString());
  edit_->setText(QString::fromStdString(name_));
  if (name_.empty()) {
    balloon_.ShowRequired(edit_, LoadResString(str::kName));  // "Name"
    edit_->setFocus();
    return;
  }
  accept();
}
