/*
 * Loads states, locations and area codes with two queries and saves a state together with its
 * marked child lists. Init builds the states and their locations from joined rows, then LoadAreas
 * spreads the area codes over them by state id. Both save methods go through SaveState, which
 * saves the state first because its id is the parent of the child rows.
 */
#include "flow/lookup/States.h"

#include <unordered_map>

#include "flow/lookup/GroupedRows.h"
#include "flow/lookup/Location.h"
#include "flow/lookup/State.h"

HRESULT CStates::Init() {
  // Keyed by state id, so LoadAreas can place area rows that come in any order.
  std::unordered_map<LONG, ComPtr<ComObject<CState>>> loaded;
  // Shared by both callbacks: the first replaces it for a new state, and the second adds each
  // location to whichever state it holds.
  ComPtr<ComObject<CState>> state;  // the state read last
  GroupedRows rows(
      type_, "id_loc",
      [&](ado::IRecordset* row, LONG id) {
        state = NewObject<CState>();
        // Taken before Add, so the first state added to an empty list gets Item 0.
        state->put_Item(Size());
        state->put_Id(id);
        state->put_FullName(TextColumn("Fullname", row));
        state->put_ShortName(TextColumn("Shortname", row));
        Add(state.Get());
        loaded.emplace(id, state);
      },
      [&](ado::IRecordset* row, LONG locationId, LONG position) {
        auto location = NewObject<CLocation>();
        location->put_Item(position);
        location->put_Id(locationId);
        location->put_Name(TextColumn("Name_loc", row));
        location->put_ZipCode(TextColumn("ZipCode_loc", row));
        Check(state->LocationList().Add(location.Get()));
      });
  HRESULT hr = LoadRows("CStates::Init()", "msp_SStates", {}, [&](ado::IRecordset* row, LONG) { rows.Read(row); });
  // The area codes are queried only if the states loaded; otherwise the first failure is returned.
  return FAILED(hr) ? hr : LoadAreas(loaded);
}

// One query for the area codes of every state, so that reading them later
// sends none.
HRESULT CStates::LoadAreas(const std::unordered_map<LONG, ComPtr<ComObject<CState>>>& states) {
  // Runs under the name of Init, so a failure here is reported as one of the public method.
  return RunFlowMethod(kProgId, "CStates::Init()", [&] {
    DbMethod db(kSourceFile, __LINE__);
    db.Rows("msp_SAreas").ForEach([&](ado::IRecordset* row, LONG) {
      auto state = states.find(LongColumn("StateId", row));
      // An area code whose StateId was not loaded is skipped.
      if (state != states.end())
        state->second->AreaList().AddLoaded(LongColumn("id", row), TextColumn("AreaCode", row));
    });
    // Marks states without area rows too; otherwise their first read of Areas would send a query
    // for an empty list. An exception in the row loop above skips this, leaving the lists
    // unmarked.
    for (const auto& [id, state] : states) state->AreasLoaded();
  });
}

void CStates::SaveState(DbMethod& db, LONG index) {
  auto state = RecordOf<IState>(index);
  RecordFlags flags = RecordFlags::Of(*state.Get());
  // Read before the state is saved, so the decision below rests on the mark as it stood on entry.
  LONG changedAreas = PropertyOf<LONG>(*state.Get(), &IState::get_ChangedAreas);
  LONG parent = SaveFlagged(db, fill_, *state.Get(), {"msp_DStates", "msp_IUStates"}, [&](IDbases* in) {
    fill_.AddBSTRValue(in, PropertyOf(*state.Get(), &IState::get_FullNameA), "FullName", CFillBase::kInput);
    fill_.AddBSTRValue(in, PropertyOf(*state.Get(), &IState::get_ShortNameA), "ShortName", CFillBase::kInput);
  });
  if (flags.changedChild) {
    ComPtr<IDispatch> list;
    // A failing getter leaves no list, which is reported below.
    state->get_Locations(list.GetAddressOf());
    auto locations = QueryTo<ILocations>(list.Get());
    if (!locations) throw TextError(MessageText(Msg::QueryInterfaceFailed, "get_Locations"));
    SaveChildList(*locations.Get(), parent, "m_pILocations->Update()");
    // Cleared last: an exception before this point leaves the mark set for a later save.
    Check(state->put_ChanchedChild(0));
  }
  if (changedAreas) {
    ComPtr<IDispatch> list;
    // For a state not filled by Init this call may first load the area codes, so it can fail for
    // database reasons, and the state's own error text is passed on.
    if (FAILED(state->get_Areas(list.GetAddressOf()))) RaiseChildFailure(state.Get(), IState::iid, "get_Areas");
    auto areas = QueryTo<IAreas>(list.Get());
    if (!areas) throw TextError(MessageText(Msg::QueryInterfaceFailed, "IID_IDispatch"));
    SaveChildList(*areas.Get(), parent, "m_pIAreas->Update()");
    Check(state->put_ChangedAreas(0));
  }
}

HRESULT CStates::Update() {
  return SaveAll("CStates::Update()", [&](DbMethod& db, LONG i) { SaveState(db, i); });
}

HRESULT CStates::UpdateItem(LONG i) {
  return SaveItem("CStates::UpdateItem()", i, [&](DbMethod& db, LONG index) { SaveState(db, index); });
}
