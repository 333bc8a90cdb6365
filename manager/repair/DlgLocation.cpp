/*
 * Offers the states in the left list and the locations of the chosen state in the right one.
 * LoadParents fetches the states collection and fills the left list, LoadChildren shows one
 * state's locations, and ReadChoice turns the two chosen positions back into strings. All three
 * rely on states_, so LoadParents has to come first. A failing COM call leaves these methods as a
 * ComError.
 */
#include "manager/repair/DlgLocation.h"

#include "com/CollectionItem.h"
#include "manager/controls/RecordListCtrl.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"
#include "manager/search/LookupRecords.h"

namespace {

std::string FullNameOf(IState& state) {
  Bstr name;
  ThrowIfFailed(state.get_FullName(&name));
  return name.str();
}

std::string ShortNameOf(IState& state) {
  Bstr name;
  ThrowIfFailed(state.get_ShortName(&name));
  return name.str();
}

}  // namespace

CDlgLocation::CDlgLocation(const QString& state, const QString& location, QWidget* parent)
    : CTwoListDlg(state, location,
                  {"CDlgLocation::OnInitDialog()", "CDlgLocation::FillLocation()", "CDlgLocation::OnOK()"}, parent) {
  setObjectName("DlgLocation");
  setWindowTitle("Location");
  LeftList()->InsertColumn(0, LoadResString(str::kStates), Qt::AlignLeft, 250);
  LeftList()->InsertColumn(1, LoadResString(str::kShortName), Qt::AlignLeft, 100);
  RightList()->InsertColumn(0, LoadResString(str::kLocation), Qt::AlignLeft, 350);
  resize(740, 420);
  // Comes last because the columns must exist before rows are added, and because the overrides
  // below can be reached only once the base constructor has finished.
  Open();
}

void CDlgLocation::LoadParents() {
  states_ = lookup::CreateCollection<IStates>(CLSID_StatesObj,
                                              {"CreateInstance(__uuidof(StatesObj))", "DlgLocation", __LINE__});
  // Without a collection the list stays empty, and ReadChoice later tests the same pointer.
  if (!states_) return;
  ThrowIfFailed(states_->Init());
  // first_ holds a state's short name, the form in which ReadChoice writes it back, so the
  // comparison uses the short name and not the full one.
  const std::string wanted = first_.toStdString();
  int wantedRow = -1;
  const LONG count = lookup::CountOf(*states_);
  for (LONG i = 0; i < count; ++i) {
    ComPtr<IState> state = ItemOf<IState>(*states_, i);
    const std::string shortName = ShortNameOf(*state);
    LeftList()->AddRow(RowText2{false, {FullNameOf(*state), shortName}, static_cast<DWORD>(lookup::ItemOf(*state))});
    // The row was just appended, so it is the last one. Only the first match is kept if a short
    // name occurs twice; with no match wantedRow stays -1.
    if (wantedRow < 0 && shortName == wanted) wantedRow = LeftList()->GetItemCount() - 1;
  }
  SelectRowOrFirst(*LeftList(), wantedRow);
}

ComPtr<ILocations> CDlgLocation::LocationsOf(IState& state) const {
  ComPtr<IDispatch> list;
  ThrowIfFailed(state.get_Locations(list.ReleaseAndGetAddressOf()));
  ComPtr<ILocations> locations = QueryTo<ILocations>(list.Get());
  // A missing interface is raised as an error, so callers can dereference the result without
  // testing it.
  if (!locations) ThrowIfFailed(E_NOINTERFACE);
  return locations;
}

void CDlgLocation::LoadChildren(LONG position) {
  ComPtr<IState> state = ItemOf<IState>(*states_, position);
  ShowChildren<ILocation>(*LocationsOf(*state), "Locations (" + FullNameOf(*state) + " State)");
}

void CDlgLocation::ReadChoice(LONG parentPosition, LONG childPosition) {
  // With no state chosen, or no collection, both strings keep their present values.
  if (parentPosition < 0 || !states_) return;
  ComPtr<IState> state = ItemOf<IState>(*states_, parentPosition);
  first_ = QString::fromStdString(ShortNameOf(*state));
  if (childPosition < 0) return;
  // The child position counts within the chosen state's own locations, so that state's collection
  // is fetched again.
  ComPtr<ILocation> location = ItemOf<ILocation>(*LocationsOf(*state), childPosition);
  second_ = QString::fromStdString(lookup::NameOf(*location));
}
