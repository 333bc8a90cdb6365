/*
 * Loads one state's area codes into CArea records and writes the flagged ones back under the same
 * kind of state id. Init empties the collection before it reads, so edits not yet saved are lost.
 */
#include "flow/lookup/Areas.h"

#include "flow/lookup/Area.h"

HRESULT CAreas::Init(LONG lState) {
  return LoadRows(
      "CAreas::Init(long lStateId)", "msp_SArea",
      [&](IDbases* in) { fill_.AddLongValue(in, lState, "lStateId", CFillBase::kInput); },
      [&](ado::IRecordset* row, LONG) { AddLoaded(LongColumn("id", row), TextColumn("AreaCode", row)); });
}

void CAreas::AddLoaded(LONG id, const Bstr& code) {
  auto area = NewObject<CArea>();
  area->put_Id(id);
  // Size() is taken before Add, so the first record gets Item 0 and the third gets 2, equal to its
  // position.
  area->put_Item(Size());
  area->put_Name(code);
  Add(area.Get());
}

HRESULT CAreas::Update(LONG lStateId) {
  return SaveChildren<IArea>("CAreas::Update()", lStateId, "lStateId", {"msp_DArea", "msp_IUArea", "Id"},
                             [&](IDbases* in, IArea& area) {
                               fill_.AddLongValue(in, lStateId, "lState", CFillBase::kInput);
                               fill_.AddBSTRValue(in, StoredName(area), "Name", CFillBase::kInput);
                             });
}
