/*
 * Adds a rank to the shared lookup table: Level is read from the LevelId column, sent with each
 * save and used to propose the next free rank.
 */
#include "flow/lookup/Educations.h"

HRESULT CEducations::Init() { return LoadTable("CEducations::Init()", "msp_SEducation"); }

HRESULT CEducations::GetFreeLevel(LONG* lLevel) {
  if (!lLevel) return E_POINTER;
  *lLevel = 0;
  return RunFlowMethod(kProgId, "CEducations::GetFreeLevel()", [&] {
    for (LONG i = 0; i < Size(); ++i) {
      auto level = RecordAt<IEducation>(i);
      // A failure here leaves lLevel at the value reached so far, not at 0.
      if (!level) RaiseUnexpected();
      LONG value = PropertyOf<LONG>(*level.Get(), &IEducation::get_Level);
      // Levels 1, 4 and 2 move the result from 0 to 2, then to 5, where it stays; the gap at 3 is
      // not filled.
      if (value >= *lLevel) *lLevel = value + 1;
    }
  });
}

void CEducations::ReadOwnColumns(ado::IRecordset* row, IEducation& level) {
  level.put_Level(LongColumn("LevelId", row));
}

void CEducations::AddOwnFields(IDbases* in, IEducation& level) {
  fill_.AddBSTRValue(in, StoredName(level), "Name", CFillBase::kInput);
  fill_.AddLongValue(in, PropertyOf<LONG>(level, &IEducation::get_Level), "Level", CFillBase::kInput);
}
