/*
 * Shows the states on the left and the locations of the selected state on the right, and adds,
 * edits and removes both. The list with the focus decides which kind a command works on. Rows
 * carry their record's collection position, which can differ from the row number because states
 * are sorted and deleted locations skipped. A change sets flags on the records, calls UpdateItem
 * with the state's position, and then updates the list and calls AfterStore. The fields
 * fillEnabled_ and shownState_ hold back needless fills of the locations.
 */
#include "manager/lookup/FormState.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QScrollBar>
#include <algorithm>
#include <optional>
#include <vector>

#include "com/CollectionItem.h"
#include "common/LogFile.h"
#include "common/MessageTable.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/CommandIds.h"
#include "manager/controls/CommandRights.h"
#include "manager/controls/ListColors.h"
#include "manager/controls/RecordListCtrl.h"
#include "manager/controls/RecordPageCommands.h"
#include "manager/controls/RecordValue.h"
#include "manager/controls/SharedCollections.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"
#include "manager/lookup/DlgOne.h"
#include "manager/lookup/DlgTwo.h"
#include "manager/lookup/ParserRefresh.h"
#include "manager/lookup/PlaceRules.h"
#include "manager/search/PageLocations.h"

namespace {

constexpr const char* kSourceUnit = "FormState";

// Throws when the shared collection is not there, so callers run it inside RunReported or after
// testing g_pIStates.
IStates& States() {
  if (!g_pIStates) ThrowIfFailed(E_POINTER);
  return *g_pIStates.Get();
}

LONG CountOf(ICollectionShape& collection) { return ValueOf(collection, &ICollectionShape::get_Count); }

ComPtr<ILocations> LocationsOf(IState& state) { return ChildObjectOf<ILocations>(state, &IState::get_Locations); }

// The list is made without a parent; adding it to the form's layout gives it one, and the form
// then owns it.
CRecordListCtrl* MakeList(const char* name) {
  auto* list = new CRecordListCtrl;
  list->setObjectName(name);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->m_bColorRows = true;
  LoadListColors(*list);
  list->setContextMenuPolicy(Qt::CustomContextMenu);
  return list;
}

struct StateNames {
  std::string fullName;
  std::string shortName;
};

// Shows the state dialog; the names on OK.
std::optional<StateNames> AskState(QWidget* owner, const char* caption, const StateNames& shown, ComPtr<IAreas> areas) {
  // The dialog gets the state's own area collection, while only the names come back to the caller.
  // That is why both callers set ChangedAreas without comparing anything.
  CDlgTwo dialog(caption, shown.fullName, shown.shortName, std::move(areas), owner);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  StateNames names;
  dialog.GetNames(names.fullName, names.shortName);
  return names;
}

void PutNames(IState& state, const StateNames& names) {
  ThrowIfFailed(state.put_FullName(Bstr(names.fullName)));
  ThrowIfFailed(state.put_ShortName(Bstr(names.shortName)));
}

}  // namespace

CFormState::CFormState(QWidget* parent)
    : CPageView(parent), locations_(MakeList("locationList")), states_(MakeList("stateList")) {
  setObjectName("CFormState");
  states_->InsertColumn(0, LoadResString(str::kStates), Qt::AlignLeft, 250);       // "States"
  states_->InsertColumn(1, LoadResString(str::kShortName), Qt::AlignLeft, 100);    // "Short Name"
  locations_->InsertColumn(0, LoadResString(str::kLocation), Qt::AlignLeft, 350);  // "Location"
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(states_, 1);
  layout->addWidget(locations_, 1);

  menu_ = CRecordPageCommands::MakeMenu(this, [this](int command) { OnCommand(command); });

  WatchList(*states_);
  WatchList(*locations_);
  // The click and the row change can both report the same selection; FillLocation returns early
  // for the state already shown, so the second call costs nothing.
  connect(states_, &QAbstractItemView::clicked, this, [this] { FillLocation(); });
  connect(states_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
    // Selecting with the keyboard arrives here. While the states are being reloaded the flag is
    // off, so rows that come and go do not trigger fills.
    if (current.isValid() && fillEnabled_) FillLocation();
  });
  for (CRecordListCtrl* list : {states_, locations_}) {
    connect(list, &QAbstractItemView::doubleClicked, this, [this] { OnEdit(); });
    connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint& position) {
      // The locations are brought in line with the selected state before the menu opens on it.
      if (list == states_) FillLocation();
      ShowContextMenu(*list, position);
    });
  }
}

bool CFormState::IsAllowed() const { return IsCommandPermitted(cmd::kStatesAndLocations); }

// The commands act on the list with the focus.
CommandState CFormState::StateOf(int command) const {
  const CRecordListCtrl* focused = FocusedList();
  // The focus test comes last and guards the call below: with neither list focused, may is false
  // and the null pointer is not used.
  const bool may = IsAllowed() && g_pIStates && focused;
  return CRecordPageCommands::State(command, may, may && focused->GetSelectionMark() >= 0);
}

bool CFormState::OnCommand(int command) {
  return CRecordPageCommands::Route(
      command, {[this] { OnAdd(); }, [this] { OnEdit(); }, [this] { OnDel(); }, [this] { OnRefresh(); }});
}

CRecordListCtrl* CFormState::FocusedList() const {
  // The window remembers its focus widget even while a popup menu is open, so a menu command still
  // finds the list it was opened on.
  QWidget* focused = window()->focusWidget();
  if (focused == states_) return states_;
  if (focused == locations_) return locations_;
  return nullptr;
}

// Gives the selected state and its position in p. Without a selected row the result is null and p
// is left as it was.
ComPtr<IState> CFormState::SelectedState(LONG& p) const {
  const int sel = states_->GetSelectionMark();
  if (sel < 0) return {};
  p = static_cast<LONG>(states_->GetItemData(sel));
  return ItemOf<IState>(States(), p);
}

void CFormState::OnRefresh() {
  if (FocusedList() == locations_) {
    FillLocation();
    return;
  }
  // Switched off before the rows are deleted and on again at the end of ReloadStates. If the
  // reload is refused or fails it stays off until a later one succeeds.
  fillEnabled_ = false;
  states_->setUpdatesEnabled(false);
  states_->DeleteAllRows();
  states_->setUpdatesEnabled(true);
  // The lists stay empty for anybody but an administrator.
  if (!IsAllowed() || !g_pIStates) return;
  RunReported("CFormState::OnRefresh()", [this] { ReloadStates(); });
}

// The states are listed by name, as a reader looks one up; each row keeps
// its state's position in the collection.
void CFormState::ReloadStates() {
  ThrowIfFailed(States().Init());
  std::vector<RowTexts<2>> rows;
  for (LONG i = 0, count = CountOf(States()); i < count; ++i) {
    ComPtr<IState> state = ItemOf<IState>(States(), i);
    rows.push_back(
        RowTexts<2>{false,
                    {TextOf(*state.Get(), &IState::get_FullName), TextOf(*state.Get(), &IState::get_ShortName)},
                    static_cast<DWORD>(ValueOf(*state.Get(), &IState::get_Item))});
  }
  // Case is ignored, and states with equal names keep their collection order. With "Texas" at
  // position 0 and "Alaska" at 1, row 0 shows "Alaska" with data 1 and row 1 "Texas" with data 0,
  // so a row number must not be used as a position.
  std::stable_sort(rows.begin(), rows.end(), [](const RowTexts<2>& left, const RowTexts<2>& right) {
    return QString::fromStdString(left.texts[0]).compare(QString::fromStdString(right.texts[0]), Qt::CaseInsensitive) <
           0;
  });
  for (const RowTexts<2>& row : rows) states_->AddRow(row);
  // This selection does not fill the locations, since the flag is still off; the explicit call
  // below does it once.
  states_->SelectRow(0);
  fillEnabled_ = true;
  FillLocation();
}

void CFormState::FillLocation() {
  if (!IsAllowed()) return;
  const int sel = states_->GetSelectionMark();
  if (sel < 0) return;
  // The row's data is the position of the state, and it is also what shownState_ is compared with.
  const LONG p = static_cast<LONG>(states_->GetItemData(sel));
  if (p == shownState_) return;
  locations_->setUpdatesEnabled(false);
  locations_->DeleteAllRows();
  RunReported("CFormState::FillLocation()", [&] {
    ComPtr<IState> state = ItemOf<IState>(States(), p);
    const std::string name = TextOf(*state.Get(), &IState::get_FullName);
    ComPtr<ILocations> locations = LocationsOf(*state.Get());
    for (LONG j = 0, count = CountOf(*locations.Get()); j < count; ++j) {
      ComPtr<ILocation> location = ItemOf<ILocation>(*locations.Get(), j);
      // Deleted locations are left out but still counted by the loop. If location 1 of 0 to 2 is
      // deleted, the two rows carry their own Item values, not consecutive row numbers.
      if (ValueOf(*location.Get(), &ILocation::get_Del) != 0) continue;
      locations_->InsertRow(TextOf(*location.Get(), &ILocation::get_Name),
                            static_cast<DWORD>(ValueOf(*location.Get(), &ILocation::get_Item)));
    }
    locations_->SelectRow(0);
    locations_->SetColumnText(0, CPlaceRules::LocationsCaption(name));
  });
  shownState_ = p;
  // Reached after a reported failure too, so the list does not stay frozen. The columns are fitted
  // afterwards because the new rows may show or hide the scroll bar.
  locations_->setUpdatesEnabled(true);
  FitColumns();
}

void CFormState::OnAdd() {
  if (!IsAllowed() || !g_pIStates) return;
  CRecordListCtrl* focused = FocusedList();
  if (focused == states_) AddState();
  if (focused == locations_) AddLocation();
}

// The caller passes its own line number, which tells the two places of creation apart in the log.
// The text is logged when there is a log file and shown to the user in either case.
void CFormState::ReportCreationFailure(int line) const {
  const std::string text = MessageText(Msg::UnexpectedErrorAt, "void CFormState::OnAdd()", kSourceUnit, line);
  if (g_pLogFile) g_pLogFile->WriteError(text);
  ShowErrorMessage(text);
}

void CFormState::AddState() {
  ComPtr<IState> state;
  if (FAILED(CreateInstance(CLSID_StateObj, &state)) || !state) return ReportCreationFailure(__LINE__);
  ComPtr<IAreas> areas;
  // The areas are taken from the new state before it joins the collection, so the dialog works on
  // the areas that will be stored with it.
  RunReported("CFormState::OnAdd(0)", [&] { areas = ChildObjectOf<IAreas>(*state.Get(), &IState::get_Areas); });
  const std::optional<StateNames> names = AskState(this, "State : Add", {}, areas);
  if (!names) return;
  bool stored = false;
  LONG n = 0;
  RunReported("CFormState::OnAdd(0)", [&] {
    // The count before Add is the position of the new state: with 50 states at 0 to 49 the new one
    // gets 50, which goes to UpdateItem and into the row.
    n = CountOf(States());
    PutNames(*state.Get(), *names);
    ThrowIfFailed(state->put_New(1));
    // UpdateItem receives just a position, so what is to be stored must be flagged on the record
    // beforehand.
    ThrowIfFailed(state->put_ChangedAreas(1));
    ThrowIfFailed(States().Add(state.Get()));
    ThrowIfFailed(States().UpdateItem(n));
    stored = true;
  });
  // The flag is set as the last step of the body, so after a failure no row is added and the
  // parser is not refreshed.
  if (!stored) return;
  states_->AddRow(RowTexts<2>{false, {names->fullName, names->shortName}, static_cast<DWORD>(n)});
  FillLocation();
  AfterStore();
}

void CFormState::AddLocation() {
  CDlgOne dialog("Location : Add", "", this, CDlgOne::kNameLimit);
  if (dialog.exec() != QDialog::Accepted) return;
  const std::string name = dialog.GetText();
  bool stored = false;
  LONG m = 0;
  RunReported("CFormState::OnAdd()", [&] {
    LONG p = 0;
    ComPtr<IState> state = SelectedState(p);
    if (!state) return;  // no state to add it to: the name is dropped
    ComPtr<ILocations> locations = LocationsOf(*state.Get());
    ComPtr<ILocation> location;
    if (FAILED(CreateInstance(CLSID_LocationObj, &location)) || !location) return ReportCreationFailure(__LINE__);
    // The new location takes the next position, and it is also written to the record as Item: with
    // three locations, deleted ones still in the collection included, it is 3.
    m = CountOf(*locations.Get());
    ThrowIfFailed(location->put_Name(Bstr(name)));
    ThrowIfFailed(location->put_Item(m));
    ThrowIfFailed(location->put_New(1));
    // A location is stored through its state, so the state must be marked as having a changed
    // child before UpdateItem gets the state's position.
    ThrowIfFailed(state->put_ChanchedChild(1));
    ThrowIfFailed(locations->Add(location.Get()));
    ThrowIfFailed(States().UpdateItem(p));
    stored = true;
  });
  if (!stored) return;
  locations_->SelectRow(locations_->InsertRow(name, static_cast<DWORD>(m)));
  AfterStore();
}

void CFormState::OnEdit() {
  if (!IsAllowed() || !g_pIStates) return;
  CRecordListCtrl* focused = FocusedList();
  // The whole edit, dialog included, runs inside RunReported, so a failing step skips the row
  // update and AfterStore.
  if (focused == states_) RunReported("CFormState::OnEdit(0)", [this] { EditState(); });
  if (focused == locations_) RunReported("CFormState::OnEdit()", [this] { EditLocation(); });
}

void CFormState::EditState() {
  LONG p = 0;
  ComPtr<IState> state = SelectedState(p);
  if (!state) return;
  const int sel = states_->GetSelectionMark();
  const StateNames shown{TextOf(*state.Get(), &IState::get_FullName), TextOf(*state.Get(), &IState::get_ShortName)};
  const std::optional<StateNames> names =
      AskState(this, "State : Edit", shown, ChildObjectOf<IAreas>(*state.Get(), &IState::get_Areas));
  if (!names) return;
  // Nothing on the names is written until the dialog was accepted.
  PutNames(*state.Get(), *names);
  ThrowIfFailed(state->put_ChangedAreas(1));
  ThrowIfFailed(state->put_Edit(1));
  ThrowIfFailed(States().UpdateItem(p));
  // The row is written back at sel and keeps p as its data, as an edit does not move the state in
  // the collection.
  states_->AddRow(RowTexts<2>{true, {names->fullName, names->shortName}, static_cast<DWORD>(p), sel});
  AfterStore();
}

void CFormState::EditLocation() {
  LONG p = 0;
  ComPtr<IState> state = SelectedState(p);
  const int t = locations_->GetSelectionMark();
  // Both a state and a location must be selected; p addresses the state, q the location within it.
  if (!state || t < 0) return;
  const LONG q = static_cast<LONG>(locations_->GetItemData(t));
  ComPtr<ILocation> location = ItemOf<ILocation>(*LocationsOf(*state.Get()).Get(), q);
  CDlgOne dialog("Location : Edit", TextOf(*location.Get(), &ILocation::get_Name), this, CDlgOne::kNameLimit);
  if (dialog.exec() != QDialog::Accepted) return;
  ThrowIfFailed(location->put_Name(Bstr(dialog.GetText())));
  ThrowIfFailed(location->put_Edit(1));
  ThrowIfFailed(state->put_ChanchedChild(1));
  ThrowIfFailed(States().UpdateItem(p));
  locations_->AddRow(RowTexts<1>{true, {dialog.GetText()}, static_cast<DWORD>(q), t});
  AfterStore();
}

void CFormState::OnDel() {
  if (!IsAllowed() || !g_pIStates) return;
  CRecordListCtrl* focused = FocusedList();
  if (!focused || focused->GetSelectionMark() < 0) return;
  // The question comes after the check for a selected row, so it is not asked when there is
  // nothing to remove.
  if (ConfirmRemove(this, "") != IDYES) return;
  if (focused == states_) DelState();
  if (focused == locations_) DelLocation();
}

void CFormState::DelState() {
  bool stored = false;
  RunReported("CFormState::OnDel(0)", [&] {
    LONG p = 0;
    ComPtr<IState> state = SelectedState(p);
    if (!state) return;
    // The state is marked and then stored by position; its row goes only after that succeeded.
    ThrowIfFailed(state->put_Del(1));
    ThrowIfFailed(States().UpdateItem(p));
    stored = true;
  });
  if (!stored) return;
  states_->DeleteSelected();
  locations_->DeleteAllRows();
  // No position equals -1, so the next state selected passes the early return in FillLocation and
  // its locations are loaded.
  shownState_ = -1;
  AfterStore();
}

void CFormState::DelLocation() {
  bool stored = false;
  // The row is noted before the deletion, which changes the selection.
  const int t = locations_->GetSelectionMark();
  RunReported("CFormState::OnDel()", [&] {
    LONG p = 0;
    ComPtr<IState> state = SelectedState(p);
    if (!state || t < 0) return;
    const LONG q = static_cast<LONG>(locations_->GetItemData(t));
    ComPtr<ILocation> location = ItemOf<ILocation>(*LocationsOf(*state.Get()).Get(), q);
    ThrowIfFailed(state->put_ChanchedChild(1));
    ThrowIfFailed(location->put_Del(1));
    ThrowIfFailed(States().UpdateItem(p));
    stored = true;
  });
  if (!stored) return;
  locations_->DeleteSelected();
  // The row above takes the selection: removing row 3 selects row 2. For row 0 nothing is selected
  // here.
  if (t > 0) locations_->SelectRow(t - 1);
  AfterStore();
}

// The search form's locations page reloads on the flag; the parser reads
// the states and their area codes.
void CFormState::AfterStore() {
  g_bStatesChanged = 1;
  RefreshParserAfterChange();
}

void CFormState::resizeEvent(QResizeEvent* event) {
  CPageView::resizeEvent(event);
  FitColumns();
}

// The states take the left half (full name and short name a quarter each),
// the locations the right half.
void CFormState::FitColumns() {
  // At a width of 800 both state columns start from 200 and the location column from 400; the last
  // column of each list is adjusted for a visible scroll bar.
  const int w = width();
  states_->setColumnWidth(0, w / 4);
  states_->setColumnWidth(1, CPlaceRules::LastColumnWidth(w / 4, states_->verticalScrollBar()->isVisible()));
  locations_->setColumnWidth(0, CPlaceRules::LastColumnWidth(w / 2, locations_->verticalScrollBar()->isVisible()));
}

// Edit and Remove only while the list has a selected row.
void CFormState::ShowContextMenu(CRecordListCtrl& list, const QPoint& position) {
  // Taking the focus first is what directs the chosen command to this list, as OnAdd, OnEdit and
  // OnDel go by the focus.
  list.setFocus();
  CRecordPageCommands::Enable(*menu_, true, list.GetSelectionMark() >= 0);
  menu_->popup(list.viewport()->mapToGlobal(position));
}
