/*
 * Supplies SofList with what is particular to locations: the three procedures, the reading of a
 * row and the two values sent on a save.
 */
#include "flow/search/SofLocations.h"

#include "flow/search/SofLocation.h"

CSofLocations::CSofLocations()
    : SofList({"NLFlow.SofLocations.1", "SofLocations", "CSofLocations::Init()", "CSofLocations::Update()",
               "msp_SSofLocation", "msp_IUSofLocation", "msp_DSOFLocation"}) {}

// The record comes back without its Item number, which SofList::Init sets from the row's position.
ComPtr<ISofLocation> CSofLocations::ReadRecord(ado::IRecordset* row) {
  auto location = MakeComObject<CSofLocation>();
  LONG id = 0, stateId = 0;
  Bstr text;
  type_.GetValLong("id", row, &id);
  type_.GetValField("Location", row, &text);
  type_.GetValLong("StateId", row, &stateId);
  location->put_Id(id);
  location->put_Location(text);
  location->put_StateId(stateId);
  return ComPtr<ISofLocation>(location);
}

void CSofLocations::AddFields(IDbases* in, ISofLocation& record) {
  fill_.AddLongValue(in, PropertyOf(record, &ISofLocation::get_StateId), "StateId", CFillBase::kInput);
  // LocationA reads the same stored text as Location.
  fill_.AddBSTRValue(in, PropertyOf(record, &ISofLocation::get_LocationA), "Location", CFillBase::kInput);
}
