#include "manager/search/PageLocations.h"

#include <QMenu>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include "manager/search/LookupRecords.h"
#include "manager/search/SearchCriteria.h"
#include "manager/shell/ClientHelpers.h"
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

}  // namespace

CPageLocations::CPageLocations(QWidget* parent)
    : CCriteriaPage(parent),
      tree_(new CCheckTreeCtrl),
      states_(lookup::CreateCollection<IStates>(CLSID_StatesObj,
                                                {"CreateInstance(__uuidof(StatesObj))", kSource, __LINE__})) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(tree_);
  tree_->setHeaderHidden(true);
  tree_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(tree_, &QWidget::customContextMenuRequested, this, &CPageLocations::ShowTreeMenu);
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
  try {
    if (states_) {
      ThrowIfFailed(states_->Init());
      const LONG stateCount = lookup::CountOf(*states_);
      for (LONG i = 0; i < stateCount; ++i) {
        ComPtr<IState> state = lookup::RecordAt<IState>(*states_, i);
        QTreeWidgetItem* stateItem = tree_->InsertItem(StateText(*state), lookup::ItemOf(*state));
        ComPtr<IDispatch> list;
        ThrowIfFailed(state->get_Locations(list.ReleaseAndGetAddressOf()));
        ComPtr<ILocations> locations = QueryTo<ILocations>(list.Get());
        if (!locations) ThrowIfFailed(E_NOINTERFACE);
        // Places of the same name in a row show once.
        std::string previousName;
        const LONG locationCount = lookup::CountOf(*locations);
        for (LONG j = 0; j < locationCount; ++j) {
          ComPtr<ILocation> location = lookup::RecordAt<ILocation>(*locations, j);
          const std::string name = lookup::NameOf(*location);
          if (name != previousName)
            tree_->InsertItem(QString::fromStdString(name), lookup::ItemOf(*location), stateItem);
          previousName = name;
        }
      }
    }
  } catch (const ComError& error) {
    ReportComError(error);
  } catch (...) {
    ReportUnexpectedError("CPageLocations::FillTreeLocation()");
  }
  tree_->setUpdatesEnabled(true);
}

std::string CPageLocations::GetStates() const {
  std::string states;
  for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* state = tree_->topLevelItem(i);
    if (!CCheckTreeCtrl::GetCheckState(state)) continue;
    const QString text = state->text(0);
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

void CPageLocations::SelectAll() { tree_->CheckAll(true); }

void CPageLocations::UnselectAll() { tree_->CheckAll(false); }

void CPageLocations::Reset() { UnselectAll(); }

void CPageLocations::ShowTreeMenu(const QPoint& position) {
  QMenu menu(this);
  connect(menu.addAction("Select All Records"), &QAction::triggered, this, &CPageLocations::SelectAll);
  connect(menu.addAction("Unselect All Records"), &QAction::triggered, this, &CPageLocations::UnselectAll);
  menu.exec(tree_->viewport()->mapToGlobal(position));
}

void CPageLocations::ReadCriteria(SearchCriteria& criteria) const {
  criteria.locations = GetLocations();
  criteria.states = GetStates();
}
