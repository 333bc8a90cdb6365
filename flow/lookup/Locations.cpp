/*
 * Loads the locations of every state in one pass, and saves the flagged ones of a single state.
 * The two are not symmetrical: the load fills each record's State, while the save takes the state
 * from its argument.
 */
#include "flow/lookup/Locations.h"

#include "flow/lookup/Location.h"

HRESULT CLocations::Init() {
  // The empty braces make an empty function, so LoadRows passes no input list to the procedure.
  return LoadRows("CLocations::Init()", "msp_SLocation", {}, [&](ado::IRecordset* row, LONG position) {
    auto location = NewObject<CLocation>();
    Bstr shortName = TextColumn("shortname", row);
    Bstr name = TextColumn("name", row);
    location->put_Item(position);
    location->put_Id(LongColumn("id", row));
    location->put_State(LongColumn("StateId", row));
    location->put_Name(name);
    // Short name "TX" and name "Austin" give "TX,Austin", with no space; an empty name still
    // leaves the comma, as in "TX,".
    location->put_ParseName(Bstr(shortName.str() + "," + name.str()));
    location->put_ShortName(shortName);
    location->put_ZipCode(TextColumn("ZipCode", row));
    Add(location.Get());
  });
}

HRESULT CLocations::Update(LONG lState) {
  return SaveChildren<ILocation>("CLocations::Update()", lState, "lState", {"msp_DLocation", "msp_IULocation2"},
                                 [&](IDbases* in, ILocation& location) {
                                   // The record's own State is not consulted, so whatever is
                                   // flagged in this collection goes under lState.
                                   fill_.AddLongValue(in, lState, "State", CFillBase::kInput);
                                   fill_.AddBSTRValue(in, StoredName(location), "Name", CFillBase::kInput);
                                   fill_.AddBSTRValue(in, PropertyOf(location, &ILocation::get_ZipCode), "ZipCode",
                                                      CFillBase::kInput);
                                 });
}

HRESULT CLocations::GetRowSQL(Bstr* pVal) {
  if (!pVal) return E_POINTER;
  *pVal = Bstr();
  return S_OK;
}
