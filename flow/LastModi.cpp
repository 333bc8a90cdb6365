/*
 * Asks msp_SLastModify for the date belonging to one table number and project, after refusing a
 * null pDate or an out-of-range table number.
 */
#include "flow/LastModi.h"

#include "flow/DbMethod.h"
#include "flow/FlowMethod.h"

HRESULT CLastModi::GetLastModi(unsigned int uiTable, LONG lProject, DATE* pDate) {
  if (!pDate) return E_POINTER;
  if (uiTable >= kTableCount)
    return ReportError(kProgId, MessageText(Msg::ParameterOutOfRange, "uiTable", "CLastModi::GetLastModi()"));
  return RunFlowMethod(kProgId, "CLastModi::GetLastModi()", [&] {
    DbMethod db("LastModi", __LINE__);
    auto in = db.NewInput();
    // The narrowing cast loses nothing, because the check above lets only 0 to 14 through.
    fill_.AddShortValue(in.Get(), static_cast<SHORT>(uiTable), "TableId", CFillBase::kInput);
    fill_.AddLongValue(in.Get(), lProject, "Project", CFillBase::kInput);
    fill_.AddDATEValue(in.Get(), 0.0, "DATE", CFillBase::kOutput);
    auto out = db.NewOutput();
    db.Run("msp_SLastModify", in.Get(), out.Get());
    *pDate = fill_.GetOutDate(out.Get());
  });
}
