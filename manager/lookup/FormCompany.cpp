/*
 * Edits companies, titles and skills by industry with one set of three lists. The current page
 * picks the table; choosing an industry loads that table and fills the items, and choosing an item
 * fills its synonyms. Rows carry a position in their collection, not an id, and the commands find
 * the record again by that number. OnCommand sends Add, Edit and Remove to the list with the
 * focus; the helpers mark the record, store it and then change the row. listsReady_ is false
 * during a fill, so that selections made by the code do not start another one.
 */
#include "manager/lookup/FormCompany.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>

#include "com/CollectionItem.h"
#include "common/LogFile.h"
#include "common/MessageTable.h"
#include "manager/controls/ClientFrame.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/CommandIds.h"
#include "manager/controls/CommandRights.h"
#include "manager/controls/ListColors.h"
#include "manager/controls/PageIds.h"
#include "manager/controls/ProfileOptions.h"
#include "manager/controls/RecordListCtrl.h"
#include "manager/controls/RecordPageCommands.h"
#include "manager/controls/RecordValue.h"
#include "manager/controls/SharedCollections.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"
#include "manager/lookup/DlgMasterSkill.h"
#include "manager/lookup/DlgOne.h"
#include "manager/lookup/LookupMenu.h"
#include "manager/lookup/ParserRefresh.h"
#include "manager/lookup/TypedIndustryTable.h"
#include "manager/lookup/WaitCursor.h"
#include "manager/search/PageExp.h"
#include "manager/search/PageSkills.h"

namespace {

constexpr int kColumnWidth = 100;
constexpr std::size_t kHeadingLimit = 255;

using CompanyTable = CTypedIndustryTable<ICompanys, ICompany, ICompanySynonym>;
using TitleTable = CTypedIndustryTable<ITitles, ITitle, ITitleSynonym>;
using SkillTable = CTypedIndustryTable<IMasterSkills, IMasterSkill, ISkillSynonym>;

const IndustryTableInfo kCompanies = {
    page::kCompanies, cmd::kCompanies, str::kCompany,       "Companies for %s Industry",
    "CompanysObj",    "CompanyObj",    "CompanySynonymObj", [] { g_bCompaniesChanged = 1; }};
const IndustryTableInfo kTitles = {page::kTitles, cmd::kTitles, str::kTitle,       "Titles for %s Industry",
                                   "TitlesObj",   "TitleObj",   "TitleSynonymObj", [] {
      g_bTitlesChanged = 1; }};
const IndustryTableInfo kSkills = {page::kMasterSkills,      cmd::kMasterSkills,          str::kMasterSkill,
                                   "Skills for %s Industry", "MasterSkillsObj",           "MasterSkillObj",
                                   "SkillSynonymObj",        [] { g_bSkillsChanged = 1; }};

// The record's position within its own collection. This is what the list rows carry as their data,
// because row numbers stop matching positions once deleted or filtered records are left out.
LONG PositionOf(IRecordShape& entry) { return ValueOf(entry, &IRecordShape::get_Item); }
std::string NameOf(IRecordShape& entry) { return TextOf(entry, &IRecordShape::get_Name); }
LONG CountOf(ICollectionShape& collection) { return ValueOf(collection, &ICollectionShape::get_Count); }
bool IsDeleted(IRecordShape& entry) { return ValueOf(entry, &IRecordShape::get_Del) != 0; }

// A heading with the name, cut to whole characters within the header's limit.
std::string Heading(const char* format, const std::string& name) {
  std::string text = format;
  // The format has to contain %s: without it find() gives npos and replace() throws
  // std::out_of_range.
  text.replace(text.find("%s"), 2, name);
  if (text.size() <= kHeadingLimit) return text;
  // The limit counts bytes of UTF-8. If a two-byte character fills bytes 254 and 255, text[255] is
  // a continuation byte (10xxxxxx), so end steps back to 254, where the lead byte stops the loop.
  // The result is 254 bytes long and the character is dropped whole instead of being split.
  std::size_t end = kHeadingLimit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

CRecordListCtrl* MakeList(const char* name, int caption) {
  auto* list = new CRecordListCtrl;
  list->setObjectName(name);
  list->InsertColumn(0, LoadResString(caption), Qt::AlignLeft, kColumnWidth);
  list->horizontalHeader()->setStretchLastSection(true);
  list->m_bColorRows = true;
  LoadListColors(*list);
  // With this policy Qt emits customContextMenuRequested, which ConnectLists answers; otherwise
  // those handlers would not run.
  list->setContextMenuPolicy(Qt::CustomContextMenu);
  return list;
}

void EmptyList(CRecordListCtrl& list) {
  list.setUpdatesEnabled(false);
  list.DeleteAllRows();
  list.setUpdatesEnabled(true);
}

LONG DataAt(const CRecordListCtrl& list, int row) { return static_cast<LONG>(list.GetItemData(row)); }

}  // namespace

CFormCompany::CFormCompany(QWidget* parent)
    : CPageView(parent),
      synonyms_(MakeList("synonymList", str::kSynonyms)),
      industries_(MakeList("industryList", str::kIndustries)),  // "Industries"
      items_(MakeList("itemList", str::kCompanies)) {           // "Companies"
  setObjectName("CFormCompany");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  for (CRecordListCtrl* list : {industries_, items_, synonyms_}) layout->addWidget(list, 1);

  itemMenu_ = MakeMenu(StandardLookupMenuItems());
  synonymMenu_ = MakeMenu(StandardLookupMenuItems());
  skillMenu_ = MakeMenu({{"Add Skill", cmd::kAdd},
                         {"Add Group of Skills", kAddGroup},
                         {nullptr, 0},
                         {"Show Skills", kShowSkills},
                         {"Show Groups of Skills", kShowGroups},
                         {"Show All", kShowAll},
                         {nullptr, 0},
                         {"Edit", cmd::kEdit},
                         {"Remove", cmd::kRemove},
                         {nullptr, 0},
                         {"Refresh", cmd::kRefresh},
                         {nullptr, 0},
                         {"Close", cmd::kMain}});
  ConnectLists();

  tables_[0] = std::make_unique<CompanyTable>(
      kCompanies, CompanyTable::Classes{CLSID_CompanysObj, CLSID_CompanyObj, CLSID_CompanySynonymObj},
      &ICompany::get_CompanySynonyms, &ICompanys::UpdateItem);
  tables_[1] =
      std::make_unique<TitleTable>(kTitles, TitleTable::Classes{CLSID_TitlesObj, CLSID_TitleObj, CLSID_TitleSynonymObj},
                                   &ITitle::get_TitleSynonyms, &ITitles::UpdateItem);
  // The skills must stay at index 2: MasterSkills(), AddGroup and SaveGroup go to tables_[2]
  // directly. The store method is handed in as a pointer, which lets this table use UpdateOne
  // where the other two use UpdateItem.
  tables_[2] = std::make_unique<SkillTable>(
      kSkills, SkillTable::Classes{CLSID_MasterSkillsObj, CLSID_MasterSkillObj, CLSID_SkillSynonymObj},
      &IMasterSkill::get_SkillSynonyms, &IMasterSkills::UpdateOne);
  for (auto& table : tables_) {
    // A table that cannot be created is logged and shown to the user, but the loop goes on, so the
    // remaining tables are still created.
    if (table->Create()) continue;
    const std::string text = MessageText(Msg::FailedFunctionReinstall,
                                         "CreateInstance(__uuidof(" + std::string(table->Info().collectionClass) + "))",
                                         "FormCompany", __LINE__);
    if (g_pLogFile) g_pLogFile->WriteError(text);
    ShowErrorMessage(text);
  }
  const int shown = CProfileOptions().GetShowSkills();
  // A stored mode outside kGroupsOnly to kShowEverything falls back to showing everything.
  showMode_ = shown >= kGroupsOnly && shown <= kShowEverything ? shown : kShowEverything;
}

// The show mode is written back only here, when the form is destroyed, not at each change.
CFormCompany::~CFormCompany() { CProfileOptions().SetShowSkills(showMode_); }

// The industries and items each have two triggers. clicked also reports a click on the row that is
// already current, while currentRowChanged covers moves by keyboard. The second is ignored while
// listsReady_ is false, since clearing, filling and selecting rows in code changes the current row
// too.
void CFormCompany::ConnectLists() {
  connect(industries_, &QAbstractItemView::clicked, this, [this] { OnClickListIndustry(); });
  connect(industries_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            if (current.isValid() && listsReady_) OnClickListIndustry();
          });
  // A right click on an industry opens no menu, it only refills the other lists.
  // OnClickListIndustry can return early without touching listsReady_, so the flag is set back
  // here.
  connect(industries_, &QWidget::customContextMenuRequested, this, [this] {
    listsReady_ = false;
    OnClickListIndustry();
    listsReady_ = true;
  });
  WatchList(*industries_);
  WatchList(*items_);
  WatchList(*synonyms_);
  connect(items_, &QAbstractItemView::clicked, this, [this] { FillSynonym(); });
  connect(items_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
    if (current.isValid() && listsReady_) FillSynonym();
  });
  connect(items_, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
    // The synonyms are filled before the menu opens, so that they belong to the item the menu will
    // act on. The menu is picked at this moment because the same list serves all three pages.
    FillSynonym();
    ShowMenu(*items_, IsSkillsPage() ? *skillMenu_ : *itemMenu_, position);
  });
  connect(synonyms_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& position) { ShowMenu(*synonyms_, *synonymMenu_, position); });
  for (CRecordListCtrl* list : {items_, synonyms_})
    connect(list, &QAbstractItemView::doubleClicked, this, [this] { OnCommand(cmd::kEdit); });
}

QMenu* CFormCompany::MakeMenu(const LookupMenuItems& items) {
  QMenu* menu = MakeLookupMenu(this, items, [this](int command) { OnCommand(command); });
  for (QAction* action : menu->actions()) {
    const int command = action->data().toInt();
    // Only the show modes can be ticked; UpdateMenu ticks the one in force.
    action->setCheckable(command == kShowSkills || command == kShowGroups || command == kShowAll);
  }
  return menu;
}

// Called before each popup, because the menus are built once and kept. Add depends on the list the
// menu belongs to, Edit and Remove on a selected row; commands not named here keep their state.
void CFormCompany::UpdateMenu(QMenu& menu, CRecordListCtrl& list) {
  const bool selected = list.GetSelectionMark() >= 0;
  for (QAction* action : menu.actions()) {
    switch (action->data().toInt()) {
      case cmd::kEdit:
      case cmd::kRemove:
        action->setEnabled(selected);
        break;
      case cmd::kAdd:
        action->setEnabled(CanAdd(list));
        break;
      case kShowSkills:
        action->setChecked(showMode_ == kSkillsOnly);
        break;
      case kShowGroups:
        action->setChecked(showMode_ == kGroupsOnly);
        break;
      case kShowAll:
        action->setChecked(showMode_ == kShowEverything);
        break;
      default:
        break;
    }
  }
}

void CFormCompany::ShowMenu(CRecordListCtrl& list, QMenu& menu, const QPoint& position) {
  // The focus has to move first: popup() returns at once, and the chosen command later reaches
  // OnCommand, which works on the focused list. Without this, Edit from the synonyms' menu could
  // open the item instead.
  list.setFocus();
  UpdateMenu(menu, list);
  menu.popup(list.viewport()->mapToGlobal(position));
}

// Null when the current page is none of the three, so callers test the result. The table stays
// owned by tables_.
CIndustryTable* CFormCompany::CurrentTable() const {
  for (const auto& table : tables_)
    if (table->Info().page == g_nCurrentPage) return table.get();
  return nullptr;
}

bool CFormCompany::IsSkillsPage() const { return g_nCurrentPage == page::kMasterSkills; }

bool CFormCompany::IsAllowed() const {
  const CIndustryTable* table = CurrentTable();
  // Without a table for the current page, the right for companies decides.
  return IsCommandPermitted(table ? table->Info().pageCommand : cmd::kCompanies);
}

CRecordListCtrl* CFormCompany::FocusedList() const {
  // The window's focusWidget() keeps naming the list while a popup menu is open. The industries
  // give null on purpose of the callers: Add, Edit and Remove have no effect on that list.
  QWidget* focused = window()->focusWidget();
  if (focused == items_) return items_;
  if (focused == synonyms_) return synonyms_;
  return nullptr;
}

template <class Body>
void CFormCompany::Guarded(const char* operation, Body&& body) {
  // A failure in the body is reported and does not reach the caller. Code that goes on afterwards
  // therefore tests a flag or pointer that the body sets, such as stored in AddItem.
  RunReported(std::string("CFormCompany::") + operation, std::forward<Body>(body));
}

bool CFormCompany::CanAdd(const CRecordListCtrl& list) const {
  // Whatever is not the synonym list counts as the items, and a new item needs an industry to
  // belong to.
  if (&list != synonyms_) return industries_->GetSelectionMark() >= 0;
  // Groups take no synonyms.
  const int item = items_->GetSelectionMark();
  // The page is tested first, so on the companies and titles pages the position is never looked up
  // among the skills, where it would mean another record.
  return item >= 0 && !(IsSkillsPage() && IsGroupRow(item));
}

// Add, Edit and Remove act on the list with the focus, by the same rules
// as the lists' own menus.
CommandState CFormCompany::StateOf(int command) const {
  const CRecordListCtrl* focused = FocusedList();
  const bool may = IsAllowed() && focused;
  // may is false when no list has the focus, and the && then keeps the null pointer from being
  // dereferenced.
  return CRecordPageCommands::State(command, may && CanAdd(*focused), may && focused->GetSelectionMark() >= 0);
}

// True means that the command belongs to this form, even if nothing could be done, for instance
// without a focused list or without the right. False leaves it to the caller, as for the show
// modes outside the skills page.
bool CFormCompany::OnCommand(int command) {
  switch (command) {
    case cmd::kRefresh:
      OnRefresh();
      return true;
    case cmd::kAdd:
    case cmd::kEdit:
    case cmd::kRemove:
      break;
    case kAddGroup:
      // Goes to the items whatever has the focus, since a group is itself a row in that list.
      if (IsSkillsPage() && IsAllowed()) OnAdd(*items_, kGroup);
      return true;
    case kShowSkills:
    case kShowGroups:
    case kShowAll:
      if (!IsSkillsPage()) return false;
      showMode_ = command == kShowSkills ? kSkillsOnly : command == kShowGroups ? kGroupsOnly : kShowEverything;
      // The filter is applied while the items are filled, so a new mode needs a full refill of the
      // selected industry.
      OnClickListIndustry();
      return true;
    default:
      return false;
  }
  CRecordListCtrl* list = FocusedList();
  if (!list || !IsAllowed()) return true;
  // Groups are also kItem here, as only the list is known; OnEdit and DelItem find out later
  // whether the record is a group.
  const int kind = list == synonyms_ ? kSynonym : kItem;
  if (command == cmd::kAdd) OnAdd(*list, kind);
  if (command == cmd::kEdit) OnEdit(*list, kind);
  if (command == cmd::kRemove) {
    OnDel(*list, kind);
    list->viewport()->repaint();
  }
  return true;
}

void CFormCompany::OnRefresh() {
  Guarded("OnRefresh()", [this] { Init(); });
}

void CFormCompany::Init() {
  WaitCursor wait;
  listsReady_ = false;
  EmptyList(*industries_);
  EmptyList(*items_);
  // The lists stay empty for anybody but an administrator.
  if (IsAllowed() && g_pIIndustrys) {
    industries_->setUpdatesEnabled(false);
    Guarded("Init()", [this] {
      const LONG count = CountOf(*g_pIIndustrys.Get());
      for (LONG i = 0; i < count; ++i) {
        ComPtr<IIndustry> industry = ItemOf<IIndustry>(*g_pIIndustrys.Get(), i);
        if (IsDeleted(*industry.Get())) continue;
        // Skipped industries make rows and positions differ: with positions 0, 1 and 2 and 1
        // deleted, row 1 carries 2.
        industries_->InsertRow(NameOf(*industry.Get()), static_cast<DWORD>(PositionOf(*industry.Get())));
      }
    });
    // Outside the guarded part, so the list is painted again even if reading the industries
    // failed.
    industries_->setUpdatesEnabled(true);
  }
  // Selected while listsReady_ is still false, so the selection itself starts no fill; the call
  // below then does it once.
  industries_->SelectRow(0);
  listsReady_ = true;
  OnClickListIndustry();
}

// Null when nothing is selected, when the row's position is no longer within the collection, or
// when reading fails. Callers treat all three alike and stop.
ComPtr<IIndustry> CFormCompany::GetSelIndustry() {
  const int sel = industries_->GetSelectionMark();
  if (sel < 0 || !g_pIIndustrys) return {};
  const LONG d = DataAt(*industries_, sel);
  ComPtr<IIndustry> industry;
  Guarded("GetSelIndustry()", [&] {
    if (d >= 0 && d < CountOf(*g_pIIndustrys.Get())) industry = ItemOf<IIndustry>(*g_pIIndustrys.Get(), d);
  });
  return industry;
}

// Both failures return false, but only an industry with an id below 1 brings up the message; a
// missing selection is passed over silently.
bool CFormCompany::SelectedIndustryId(LONG& id) {
  ComPtr<IIndustry> industry = GetSelIndustry();
  if (!industry) return false;
  id = ValueOf(*industry.Get(), &IIndustry::get_Id);
  if (id >= 1) return true;
  ShowErrorMessage(LoadResString(str::kSpecifyIndustry));  // "You should specify Industry"
  return false;
}

void CFormCompany::OnClickListIndustry() {
  if (!IsAllowed() || industries_->GetSelectionMark() < 0) return;
  ComPtr<IIndustry> industry = GetSelIndustry();
  if (!industry) return;
  WaitCursor wait;
  listsReady_ = false;
  items_->setUpdatesEnabled(false);
  synonyms_->setUpdatesEnabled(false);
  // Both lists are cleared before the guarded part, so a failed load leaves them empty instead of
  // showing the rows of the previous industry.
  items_->DeleteAllRows();
  synonyms_->DeleteAllRows();
  CIndustryTable* table = CurrentTable();
  Guarded("OnClickListIndustry()", [&] {
    if (table && ValueOf(*industry.Get(), &IIndustry::get_Id) > 0) FillItems(*table, *industry.Get());
  });
  listsReady_ = true;
  items_->setUpdatesEnabled(true);
  synonyms_->setUpdatesEnabled(true);
}

void CFormCompany::FillItems(CIndustryTable& table, IIndustry& industry) {
  // Loads the table for this industry first; the positions given to the rows below count within
  // the collection that results.
  table.Init(ValueOf(industry, &IIndustry::get_Id));
  ICollectionShape& collection = table.Collection();
  const LONG count = CountOf(collection);
  for (LONG k = 0; k < count; ++k) {
    ComPtr<IRecordShape> record = ItemOf<IRecordShape>(collection, k);
    if (IsDeleted(*record.Get())) continue;
    bool group = false;
    if (IsSkillsPage()) {
      group = IsGroup(PositionOf(*record.Get()));
      if ((showMode_ == kSkillsOnly && group) || (showMode_ == kGroupsOnly && !group)) continue;
    }
    // With groups only, and groups at positions 1 and 3, rows 0 and 1 carry 1 and 3.
    items_->InsertRow(RowText(NameOf(*record.Get()), group), static_cast<DWORD>(PositionOf(*record.Get())));
  }
  items_->SetColumnText(0, Heading(table.Info().itemsHeading, NameOf(industry)));
  items_->SelectRow(0);
  // Called explicitly because selecting the row above starts nothing while listsReady_ is false.
  // It comes last, as FillSynonym sets the flag to true again and later changes to the items would
  // then start fills.
  FillSynonym();
}

bool CFormCompany::IsGroupRow(int row) const {
  // A failure while looking counts as no group.
  try {
    return IsGroup(DataAt(*items_, row));
  } catch (const ComError&) {
    return false;
  }
}

// A group is a skill whose GroupId is its own Id: Id 12 with GroupId 12 is a group, Id 15 with
// GroupId 12 is not. Takes a position in the collection, not a row number.
bool CFormCompany::IsGroup(LONG position) const {
  ComPtr<IMasterSkill> skill = ItemOf<IMasterSkill>(MasterSkills(), position);
  return ValueOf(*skill.Get(), &IMasterSkill::get_Id) == ValueOf(*skill.Get(), &IMasterSkill::get_GroupId);
}

// The suffix exists only in the row. The edit dialogs take the name from the record, so the suffix
// does not get into a stored name.
std::string CFormCompany::RowText(const std::string& name, bool group) {
  return group ? name + " - [SKILLS GROUP]" : name;
}

IMasterSkills& CFormCompany::MasterSkills() const {
  ComPtr<IMasterSkills> skills = QueryTo<IMasterSkills>(&tables_[2]->Collection());
  if (!skills) ThrowIfFailed(E_NOINTERFACE);
  return *skills.Get();  // held by the table
}

void CFormCompany::FillSynonym() {
  const int sel = items_->GetSelectionMark();
  CIndustryTable* table = CurrentTable();
  // Without an item to show synonyms for, the heading goes back to the plain word and the list is
  // emptied.
  if (sel < 0 || DataAt(*items_, sel) < 0 || !table) {
    synonyms_->SetColumnText(0, LoadResString(str::kSynonyms));
    EmptyList(*synonyms_);
    return;
  }
  listsReady_ = false;
  const LONG d = DataAt(*items_, sel);
  Guarded("FillSynonym()", [&] {
    std::string name;
    if (d < CountOf(table->Collection())) {
      synonyms_->DeleteAllRows();
      ComPtr<IRecordShape> record = ItemOf<IRecordShape>(table->Collection(), d);
      name = NameOf(*record.Get());
      ComPtr<ICollectionShape> synonyms = table->SynonymsOf(*record.Get());
      const LONG count = CountOf(*synonyms.Get());
      for (LONG j = 0; j < count; ++j) {
        // These positions count within the item's own synonyms, so a synonym can be found only
        // together with its item's position.
        ComPtr<IRecordShape> synonym = ItemOf<IRecordShape>(*synonyms.Get(), j);
        if (!IsDeleted(*synonym.Get()))
          synonyms_->InsertRow(NameOf(*synonym.Get()), static_cast<DWORD>(PositionOf(*synonym.Get())));
      }
    }
    synonyms_->SetColumnText(0, Heading("Synonyms (%s)", name));
  });
  listsReady_ = true;
  synonyms_->SelectRow(0);
}

// An empty result means that the user cancelled, and callers then change nothing; an empty name
// that was accepted is treated the same way.
std::string CFormCompany::AskName(const std::string& caption, const std::string& initial) {
  CDlgOne dialog(caption, initial, this, CDlgOne::kNameLimit);
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.GetText();
}

// Called only once a store has gone through: a failure throws past it in the edit and remove
// helpers, and the add helpers test their stored flag first.
void CFormCompany::AfterStore(CIndustryTable& table) {
  table.MarkChanged();
  RefreshParserAfterChange();
}

void CFormCompany::OnAdd(CRecordListCtrl& list, int kind) {
  CIndustryTable* table = CurrentTable();
  if (!table) return;
  if (kind == kSynonym && &list == synonyms_) {
    const int item = items_->GetSelectionMark();
    // OnCommand checks only the focus and the right, not CanAdd, so the rule is applied again
    // here.
    if (item >= 0 && IsSkillsPage() && IsGroupRow(item)) return;  // groups take no synonyms
  }
  LONG industry = 0;
  if (!SelectedIndustryId(industry)) return;
  if (kind == kGroup) return AddGroup(industry);
  if (kind == kItem) return AddItem(*table, industry);
  AddSynonym(*table);
}

void CFormCompany::AddItem(CIndustryTable& table, LONG industry) {
  const std::string name = AskName(LoadResString(table.Info().kindWord) + " : Add", "");
  if (name.empty()) return;
  bool stored = false;
  LONG n = 0;
  Guarded("OnAdd()", [&] {
    ComPtr<IRecordShape> record = table.CreateRecord(industry);
    if (!record) ThrowIfFailed(E_FAIL);
    // The count before Add is the new record's position: with 7 records, at 0 to 6, n is 7. Store
    // and the new row both rely on it.
    n = CountOf(table.Collection());
    ThrowIfFailed(record->put_Name(Bstr(name)));
    ThrowIfFailed(record->put_New(1));
    ThrowIfFailed(table.Collection().Add(record.Get()));
    table.Store(n);
    stored = true;
  });
  if (!stored) return;
  AfterStore(table);
  items_->SelectRow(items_->InsertRow(name, static_cast<DWORD>(n)));
  FillSynonym();
}

void CFormCompany::AddSynonym(CIndustryTable& table) {
  const std::string name = AskName(LoadResString(str::kSynonyms) + ": Add", "");
  if (name.empty()) return;
  const int sel = items_->GetSelectionMark();
  if (sel < 0) return;  // no record to add it to: the name is dropped
  const LONG p = DataAt(*items_, sel);
  bool stored = false;
  LONG m = 0;
  Guarded("OnAdd()", [&] {
    ComPtr<IRecordShape> record = ItemOf<IRecordShape>(table.Collection(), p);
    ComPtr<ICollectionShape> synonyms = table.SynonymsOf(*record.Get());
    ComPtr<IRecordShape> synonym = table.CreateSynonym();
    if (!synonym) ThrowIfFailed(E_FAIL);
    m = CountOf(*synonyms.Get());
    ThrowIfFailed(synonym->put_Name(Bstr(name)));
    // The synonym is given its position by hand, equal to the count before Add, so that it agrees
    // with the number its row will carry.
    ThrowIfFailed(synonym->put_Item(m));
    ThrowIfFailed(synonym->put_New(1));
    ThrowIfFailed(record->put_ChanchedChild(1));
    ThrowIfFailed(synonyms->Add(synonym.Get()));
    // A synonym is stored through the item that owns it, hence the mark on the item and its
    // position p here, not m.
    table.Store(p);
    stored = true;
  });
  if (!stored) return;
  AfterStore(table);
  synonyms_->SelectRow(synonyms_->InsertRow(name, static_cast<DWORD>(m)));
}

void CFormCompany::OnEdit(CRecordListCtrl& list, int kind) {
  CIndustryTable* table = CurrentTable();
  const int sel = list.GetSelectionMark();
  if (!table || sel < 0) return;
  const LONG d = DataAt(list, sel);
  if (d < 0) return ShowErrorMessage("Select record");
  LONG industry = 0;
  if (!SelectedIndustryId(industry)) return;
  // EditItem and EditSynonym leave their failures to this guard, while SaveGroup reports its own.
  Guarded("OnEdit()", [&] {
    if (kind == kSynonym) return EditSynonym(*table, d);
    if (IsSkillsPage() && IsGroup(d)) return EditGroup(d);
    EditItem(*table, d);
  });
}

void CFormCompany::EditItem(CIndustryTable& table, LONG d) {
  ComPtr<IRecordShape> record = ItemOf<IRecordShape>(table.Collection(), d);
  const std::string name = AskName(LoadResString(table.Info().kindWord) + ": Edit", NameOf(*record.Get()));
  if (name.empty()) return;
  ThrowIfFailed(record->put_Name(Bstr(name)));
  ThrowIfFailed(record->put_Edit(1));
  table.Store(d);
  AfterStore(table);
  // An edit does not move the record, so the row is given the same position d again.
  items_->AddRow(RowTexts<1>{true, {name}, static_cast<DWORD>(d), items_->GetSelectionMark()});
}

void CFormCompany::EditSynonym(CIndustryTable& table, LONG d) {
  const int sel = items_->GetSelectionMark();
  if (sel < 0) return;
  const LONG p = DataAt(*items_, sel);
  ComPtr<IRecordShape> record = ItemOf<IRecordShape>(table.Collection(), p);
  // d counts within the item's synonyms and p within the table. The temporary collection pointer
  // lives until the end of this statement, and synonym then holds its own reference.
  ComPtr<IRecordShape> synonym = ItemOf<IRecordShape>(*table.SynonymsOf(*record.Get()).Get(), d);
  const std::string name = AskName(LoadResString(str::kSynonyms) + ": Edit", NameOf(*synonym.Get()));
  if (name.empty()) return;
  ThrowIfFailed(synonym->put_Name(Bstr(name)));
  ThrowIfFailed(synonym->put_Edit(1));
  ThrowIfFailed(record->put_ChanchedChild(1));
  table.Store(p);
  AfterStore(table);
  synonyms_->AddRow(RowTexts<1>{true, {name}, static_cast<DWORD>(d), synonyms_->GetSelectionMark()});
}

void CFormCompany::OnDel(CRecordListCtrl& list, int kind) {
  CIndustryTable* table = CurrentTable();
  if (!table || list.GetSelectionMark() < 0) return;
  if (ConfirmRemove(this, "") != IDYES) return;
  // The selection is read again because the question runs an event loop, during which the list may
  // have changed.
  const int r = list.GetSelectionMark();
  if (r < 0) return;
  const LONG d = DataAt(list, r);
  if (d < 0) return ShowErrorMessage("Select record");
  LONG industry = 0;
  if (!SelectedIndustryId(industry)) return;
  Guarded("OnDel()", [&] {
    if (kind == kSynonym) return DelSynonym(*table, d);
    DelItem(*table, d);
  });
}

void CFormCompany::DelItem(CIndustryTable& table, LONG d) {
  ComPtr<IRecordShape> record = ItemOf<IRecordShape>(table.Collection(), d);
  ThrowIfFailed(record->put_Del(1));
  // For a group, ResetGroup is given its id before the deletion is stored.
  if (IsSkillsPage() && IsGroup(d))
    ThrowIfFailed(MasterSkills().ResetGroup(ValueOf(*record.Get(), &IRecordShape::get_Id)));
  table.Store(d);
  AfterStore(table);
  // The row number is taken before the row goes, and the row above is selected: removing row 3
  // selects row 2. The rows that stay keep their data.
  const int r = items_->GetSelectionMark();
  items_->DeleteSelected();
  if (r > 0) items_->SelectRow(r - 1);
  FillSynonym();
}

void CFormCompany::DelSynonym(CIndustryTable& table, LONG d) {
  const int sel = items_->GetSelectionMark();
  if (sel < 0) return;
  const LONG p = DataAt(*items_, sel);
  ComPtr<IRecordShape> record = ItemOf<IRecordShape>(table.Collection(), p);
  ComPtr<IRecordShape> synonym = ItemOf<IRecordShape>(*table.SynonymsOf(*record.Get()).Get(), d);
  // As with an edit, the item is marked and stored, not the synonym alone.
  ThrowIfFailed(record->put_ChanchedChild(1));
  ThrowIfFailed(synonym->put_Del(1));
  table.Store(p);
  AfterStore(table);
  const int t = synonyms_->GetSelectionMark();
  synonyms_->DeleteSelected();
  if (t > 0) synonyms_->SelectRow(t - 1);
}

void CFormCompany::AddGroup(LONG industry) {
  ComPtr<ILookSkills> available;
  ComPtr<ICurrentSkills> current;
  Guarded("OnAdd()", [&] {
    available = ChildObjectOf<ILookSkills>(MasterSkills(), &IMasterSkills::get_AvailableSkills);
    ComPtr<IDispatch> none;
    // EditGroup passes the group's id here; a new group has none yet, so -1 goes in its place.
    ThrowIfFailed(MasterSkills().get_CurrentSkills(-1, none.GetAddressOf()));
    current = QueryTo<ICurrentSkills>(none.Get());
  });
  // If either collection is missing, the dialog is not opened, as it takes references to both.
  if (!available || !current) return;
  CDlgMasterSkill dialog("Group of " + LoadResString(str::kMasterSkill) + ": Add", MasterSkills(), *available.Get(),
                         *current.Get(), 1, this);
  if (dialog.exec() != QDialog::Accepted) return;
  const std::string name = dialog.Name();
  LONG n = -1;
  Guarded("OnAdd()", [&] {
    ComPtr<IRecordShape> group = tables_[2]->CreateRecord(industry);
    if (!group) ThrowIfFailed(E_FAIL);
    n = CountOf(MasterSkills());
    ThrowIfFailed(group->put_Name(Bstr(name)));
    ThrowIfFailed(group->put_New(1));
    ThrowIfFailed(MasterSkills().Add(group.Get()));
  });
  if (n < 0 || !SaveGroup(n, *current.Get())) return;
  items_->SelectRow(items_->InsertRow(RowText(name, true), static_cast<DWORD>(n)));
  FillSynonym();
}

void CFormCompany::EditGroup(LONG d) {
  ComPtr<IMasterSkill> group = ItemOf<IMasterSkill>(MasterSkills(), d);
  ComPtr<ILookSkills> available = ChildObjectOf<ILookSkills>(MasterSkills(), &IMasterSkills::get_AvailableSkills);
  ComPtr<IDispatch> members;
  ThrowIfFailed(MasterSkills().get_CurrentSkills(ValueOf(*group.Get(), &IMasterSkill::get_Id), members.GetAddressOf()));
  ComPtr<ICurrentSkills> current = QueryTo<ICurrentSkills>(members.Get());
  if (!current) ThrowIfFailed(E_NOINTERFACE);
  CDlgMasterSkill dialog(LoadResString(str::kMasterSkill) + ": Edit", MasterSkills(), *available.Get(), *current.Get(),
                         1, this);
  dialog.SetName(NameOf(*group.Get()));
  if (dialog.exec() != QDialog::Accepted) return;
  const std::string name = dialog.Name();
  ThrowIfFailed(group->put_Name(Bstr(name)));
  ThrowIfFailed(group->put_Edit(1));
  // The name and the mark are already on the record in memory. When the save fails, SaveGroup has
  // refilled the list, so the row must not be touched here.
  if (!SaveGroup(d, *current.Get())) return;
  items_->AddRow(RowTexts<1>{true, {RowText(name, true)}, static_cast<DWORD>(d), items_->GetSelectionMark()});
}

// Stores the group together with its members and, on success, does the AfterStore work for both
// callers. They change the collection before calling, so a failure reloads the industry to drop
// what was not stored.
bool CFormCompany::SaveGroup(LONG position, ICurrentSkills& members) {
  bool stored = false;
  Guarded("UpdateGroup()", [&] {
    ThrowIfFailed(MasterSkills().SaveGroup(position, &members));
    stored = true;
  });
  if (stored) {
    AfterStore(*tables_[2]);
    return true;
  }
  // What the list shows comes back from the database.
  OnClickListIndustry();
  return false;
}
