/*
 * Shows states and their locations in a check tree and turns the checks into search texts and
 * saved records, and back again. A top-level item stores a position in states_, so the collection
 * is kept and StateIdOf returns to it when an id is needed. g_bStatesChanged decides whether
 * OnRefresh rebuilds, and a rebuild starts from an empty tree, so earlier checks are lost.
 * ReadCriteria hands the search two texts, while SaveSearch and OpenSearch go through GetValues
 * and SetValues, which keep one record per checked location and match it again by state id and
 * name.
 */
#include "manager/search/PageLocations.h"

#include <QApplication>
#include <QMenu>
#include <QTreeWidgetItem>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>
#include <vector>

#include "common/LogFile.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/RecordValue.h"
#include "manager/search/LookupRecords.h"
#include "manager/search/SavedSearchLists.h"
#include "manager/search/SearchCriteria.h"
#include "ui/CheckTreeCtrl.h"

int g_bStatesChanged = 1;

namespace {

constexpr const char* kSource = "PageLocations";

// "Full name, XX": the state's text in the tree.
QString StateText(IState& state) {
  Bstr fullName;
  Bstr shortName;
  ThrowIfFailed(state.get_FullName(&fullName));
  ThrowIfFailed(state.get_ShortName(&shortName));
  return QString::fromStdString(fullName.str() + ", " + shortName.str());
}

// The states in the order of their texts (as a reader looks one up), not in
// the collection's order.
std::vector<std::pair<QString, ComPtr<IState>>> StatesByText(IStates& states) {
  std::vector<std::pair<QString, ComPtr<IState>>> sorted;
  const LONG count = lookup::CountOf(states);
  for (LONG i = 0; i < count; ++i) {
    ComPtr<IState> state = ItemOf<IState>(states, i);
    // The record travels with its text, so the sort below cannot part a state from its name.
    sorted.emplace_back(StateText(*state), state);
  }
  // States whose texts differ only in case compare as equal, and the stable sort leaves them in
  // collection order.
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& left, const auto& right) {
    return QString::compare(left.first, right.first, Qt::CaseInsensitive) < 0;
  });
  return sorted;
}

}  // namespace

CPageLocations::CPageLocations(QWidget* parent)
    : CCriteriaPage(parent),
      tree_(new CCheckTreeCtrl),
      states_(lookup::CreateCollection<IStates>(CLSID_StatesObj,
                                                {"CreateInstance(__uuidof(StatesObj))", kSource, __LINE__})) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The tree is created without a parent; adding it to the page's layout makes the page its owner.
  layout->addWidget(tree_);
  tree_->setHeaderHidden(true);
  tree_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(tree_, &QWidget::customContextMenuRequested, this, &CPageLocations::ShowTreeMenu);
  // A new page has an empty tree, so the flag is raised even if an earlier refresh had cleared it.
  g_bStatesChanged = 1;
}

void CPageLocations::OnRefresh() {
  if (g_bStatesChanged) RefreshTree();
}

void CPageLocations::RefreshTree() {
  FillTreeLocation();
  g_bStatesChanged = 0;
}

void CPageLocations::FillTreeLocation() {
  tree_->setUpdatesEnabled(false);
  tree_->clear();
  RunReported("CPageLocations::FillTreeLocation()", [&] {
    if (states_) {
      ThrowIfFailed(states_->Init());
      for (const auto& [text, state] : StatesByText(*states_)) {
        // The stored number comes from the record, not from this loop, which runs in text order:
        // StateIdOf uses it as an index into states_.
        QTreeWidgetItem* stateItem = tree_->InsertItem(text, lookup::ItemOf(*state));
        ComPtr<IDispatch> list;
        ThrowIfFailed(state->get_Locations(list.ReleaseAndGetAddressOf()));
        ComPtr<ILocations> locations = QueryTo<ILocations>(list.Get());
        // A list that is not an ILocations becomes an exception here, so it is handled like the
        // other failed calls.
        if (!locations) ThrowIfFailed(E_NOINTERFACE);
        // Places of the same name in a row show once.
        std::string previousName;
        const LONG locationCount = lookup::CountOf(*locations);
        for (LONG j = 0; j < locationCount; ++j) {
          ComPtr<ILocation> location = ItemOf<ILocation>(*locations, j);
          const std::string name = lookup::NameOf(*location);
          // Just neighbours are compared: Austin, Austin, Dallas, Austin shows as Austin, Dallas,
          // Austin. As previousName starts empty, a nameless first place is left out too.
          if (name != previousName)
            tree_->InsertItem(QString::fromStdString(name), lookup::ItemOf(*location), stateItem);
          previousName = name;
        }
      }
    }
  });
  tree_->setUpdatesEnabled(true);
}

std::string CPageLocations::GetStates() const {
  std::string states;
  for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* state = tree_->topLevelItem(i);
    if (!CCheckTreeCtrl::GetCheckState(state)) continue;
    const QString text = state->text(0);
    // From "Texas, TX" the part after the first comma is taken, so the result gains " TX; " with
    // its leading blank.
    const auto comma = text.indexOf(',');
    if (comma >= 0) states += text.mid(comma + 1).toStdString() + "; ";
  }
  return states;
}

std::string CPageLocations::GetLocations() const {
  std::string locations;
  for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* state = tree_->topLevelItem(i);
    if (state->childCount() == 0) continue;
    std::string checked;
    // Stays true while no unchecked child is met. With Austin and Dallas checked out of three
    // places the state adds "Austin; Dallas; ; ", the last "; " closing its group.
    bool allChecked = true;
    for (int j = 0; j < state->childCount(); ++j) {
      const QTreeWidgetItem* location = state->child(j);
      if (CCheckTreeCtrl::GetCheckState(location))
        checked += location->text(0).toStdString() + "; ";
      else
        allChecked = false;
    }
    // A whole state is named by the states text alone.
    if (CCheckTreeCtrl::GetCheckState(state) && allChecked) continue;
    if (!checked.empty()) locations += checked + "; ";
  }
  return locations;
}

// Reads the id through the position stored in the item. Failures become -1, so one unreadable
// state does not break a loop over the whole tree.
LONG CPageLocations::StateIdOf(const QTreeWidgetItem& state) const {
  if (!states_) return -1;
  try {
    return lookup::IdOf(*ItemOf<IState>(*states_, static_cast<LONG>(CCheckTreeCtrl::GetItemData(&state))));
  } catch (...) {
    return -1;
  }
}

void CPageLocations::GetValues(ISofLocations& locations) const {
  for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* state = tree_->topLevelItem(i);
    if (state->childCount() == 0) continue;
    const LONG stateId = StateIdOf(*state);
    for (int j = 0; j < state->childCount(); ++j) {
      const QTreeWidgetItem* place = state->child(j);
      if (!CCheckTreeCtrl::GetCheckState(place)) continue;
      ComPtr<ISofLocation> entry;
      ThrowIfFailed(CreateInstance(CLSID_SofLocationObj, &entry));
      ThrowIfFailed(entry->put_Location(Bstr(place->text(0).toStdString())));
      ThrowIfFailed(entry->put_StateId(stateId));
      // Id -1 together with New 1 marks a record that has not been stored yet.
      ThrowIfFailed(entry->put_Id(-1));
      ThrowIfFailed(entry->put_New(1));
      ThrowIfFailed(locations.Add(entry.Get()));
    }
  }
}

void CPageLocations::SetValues(ISofLocations* locations) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  tree_->setUpdatesEnabled(false);
  // Checks are only added below, so the tree has to be emptied of earlier ones first.
  UnselectAll();
  const LONG count = locations ? lookup::CountOf(*locations) : 0;
  for (LONG position = 0; position < count; ++position) {
    // Each entry has its own handler: a bad one is reported or logged and the remaining entries
    // are still checked.
    try {
      ComPtr<ISofLocation> entry = ItemOf<ISofLocation>(*locations, position);
      LONG stateId = 0;
      Bstr place;
      ThrowIfFailed(entry->get_StateId(&stateId));
      ThrowIfFailed(entry->get_Location(&place));
      CheckLocation(stateId, place.str());
    } catch (const ComError& error) {
      ReportComError(error);
    } catch (...) {
      if (g_pLogFile) g_pLogFile->WriteError("CPageLocations::SetValues(): failed entry " + std::to_string(position));
    }
  }
  tree_->setUpdatesEnabled(true);
  QApplication::restoreOverrideCursor();
}

void CPageLocations::CheckLocation(LONG stateId, const std::string& location) {
  // Both sides are trimmed and put in upper case, so a saved " austin" finds "Austin".
  const QString wanted = QString::fromStdString(location).trimmed().toUpper();
  for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* state = tree_->topLevelItem(i);
    if (state->childCount() == 0 || StateIdOf(*state) != stateId) continue;
    for (int j = 0; j < state->childCount(); ++j) {
      if (state->child(j)->text(0).trimmed().toUpper() != wanted) continue;
      // The loop goes on after a match, so places of the same name further down the state are
      // checked as well.
      CCheckTreeCtrl::SetCheck(state->child(j), true);
      CCheckTreeCtrl::SetCheck(state, true);
      state->setExpanded(true);
    }
  }
}

void CPageLocations::SelectAll() { tree_->CheckAll(true); }

void CPageLocations::UnselectAll() { tree_->CheckAll(false); }

void CPageLocations::Reset() { UnselectAll(); }

void CPageLocations::ShowTreeMenu(const QPoint& position) {
  QMenu menu(this);
  connect(menu.addAction("Select All Records"), &QAction::triggered, this, &CPageLocations::SelectAll);
  connect(menu.addAction("Unselect All Records"), &QAction::triggered, this, &CPageLocations::UnselectAll);
  // The requested position is relative to the tree's viewport, not to the page, so it is mapped
  // from there. The call returns when the menu closes, which lets the menu live on the stack.
  menu.exec(tree_->viewport()->mapToGlobal(position));
}

void CPageLocations::ReadCriteria(SearchCriteria& criteria) const {
  criteria.locations = GetLocations();
  criteria.states = GetStates();
}

void CPageLocations::SaveSearch(ISof& search) const {
  ComPtr<ISofLocations> saved = SavedList<ISofLocations>(search, &ISof::get_SofLocations);
  // The old entries are marked before the new ones are added; in the other order the new ones
  // would be marked as deleted too.
  MarkEveryRecordDeleted(*saved.Get());
  GetValues(*saved.Get());
}

void CPageLocations::OpenSearch(ISof& search) {
  // The temporary pointer to the list lives until SetValues returns, so the raw pointer taken from
  // it stays valid during the call.
  SetValues(SavedList<ISofLocations>(search, &ISof::get_SofLocations).Get());
}
