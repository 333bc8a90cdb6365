/*
 * Loads the industries and saves them either all together or one by position. Both saves meet in
 * Save and differ only in the insert-or-update procedure they hand it.
 */
#include "flow/lookup/Industrys.h"

#include "flow/lookup/Industry.h"

HRESULT CIndustrys::Init(LONG lProject) {
  return LoadRows(
      "CIndustrys::Init()", "msp_SIndustry",
      [&](IDbases* in) { fill_.AddLongValue(in, lProject, "lProjectId", CFillBase::kInput); },
      [&](ado::IRecordset* row, LONG position) {
        auto industry = NewObject<CIndustry>();
        LONG status = 0;
        // Read into a LONG because the Status property is one; Save narrows it again.
        type_.GetValBOOL("Status", row, &status);
        industry->put_Item(position);
        industry->put_Id(LongColumn("id", row));
        industry->put_Status(status);
        industry->put_Name(TextColumn("name", row));
        Add(industry.Get());
      });
}

void CIndustrys::Save(DbMethod& db, LONG index, const char* insertOrUpdate) {
  auto industry = RecordOf<IIndustry>(index);
  // Each record passed in reaches SaveFlagged, without the early return for unflagged records that
  // SaveChildren makes.
  SaveFlagged(db, fill_, *industry.Get(), {"msp_DIndustry", insertOrUpdate, "id", true}, [&](IDbases* in) {
    fill_.AddBSTRValue(in, StoredName(*industry.Get()), "Name", CFillBase::kInput);
    // Any value other than 0 counts as set, so both 5 and -1 are sent as 1.
    SHORT status = PropertyOf<LONG>(*industry.Get(), &IIndustry::get_Status) != 0 ? 1 : 0;
    fill_.AddShortValue(in, status, "Status", CFillBase::kInput);
  });
}

HRESULT CIndustrys::Update() {
  return SaveAll("CIndustrys::Update()", [&](DbMethod& db, LONG i) { Save(db, i, "msp_IUIndustry"); });
}

HRESULT CIndustrys::UpdateItem(LONG lItem) {
  // The single save has a procedure of its own, so a change to the parameters in Save affects both
  // procedures.
  return SaveItem("CIndustrys::UpdateItem()", lItem, [&](DbMethod& db, LONG i) { Save(db, i, "msp_IUIndustry2"); });
}
