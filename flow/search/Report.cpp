/*
 * Runs two reporting procedures that take the same date range and flag, built by RangeParameters.
 * The statistics go into the report's fields for its getters to return, while the count of free
 * candidates goes straight to the caller.
 */
#include "flow/search/Report.h"

#include "flow/DbMethod.h"
#include "flow/FillBase.h"
#include "flow/FlowMethod.h"
#include "flow/Type.h"

namespace {

constexpr const char* kSourceFile = "Report";

ComPtr<IDbases> RangeParameters(DbMethod& db, DATE from, DATE to, LONG any) {
  CFillBase fill;
  auto in = db.NewInput();
  fill.AddDATEValue(in.Get(), from, "dFrom", CFillBase::kInput);
  fill.AddDATEValue(in.Get(), to, "dTo", CFillBase::kInput);
  fill.AddShortValue(in.Get(), static_cast<SHORT>(any), "bAny", CFillBase::kInput);
  return in;
}

}  // namespace

HRESULT CReport::DbStatistics(DATE dFrom, DATE dTo, LONG bAny) {
  return RunFlowMethod(kProgId, "CReport::DbStatistics()", [&] {
    DbMethod db(kSourceFile, __LINE__);
    // The temporary parameter list lives until this statement ends, and so through the call to
    // Rows.
    RowReader rows = db.Rows("msp_DbStatistics", RangeParameters(db, dFrom, dTo, bAny).Get());
    // Without a row the call succeeds and the figures stay as they were.
    if (!rows.HasRow()) return;
    IType type;
    // Read into locals and copied to the fields together at the end, so an exception partway
    // cannot mix new figures with old ones.
    LONG resumes = 0, inbox = 0, projects = 0, admins = 0, managers = 0, recruiters = 0;
    DATE last = 0;
    type.GetValLong("lCandidates", rows.get(), &resumes);
    type.GetValLong("lInbox", rows.get(), &inbox);
    type.GetValLong("lActiveProjects", rows.get(), &projects);
    type.GetValLong("lAdmins", rows.get(), &admins);
    type.GetValLong("lManagers", rows.get(), &managers);
    type.GetValLong("lRecruiters", rows.get(), &recruiters);
    type.GetValDate("dLastResume", rows.get(), &last);
    resumes_ = resumes, inbox_ = inbox, activeProjects_ = projects, admins_ = admins, managers_ = managers,
    recruiters_ = recruiters, lastResume_ = last;
  });
}

HRESULT CReport::GetFreeCandidates(DATE dFrom, DATE dTo, LONG bAny, LONG* pVal) {
  if (!pVal) return E_POINTER;
  *pVal = 0;
  return RunFlowMethod(kProgId, "CReport::GetFreeCandidates()", [&] {
    DbMethod db(kSourceFile, __LINE__);
    RowReader rows = db.Rows("msp_FreeCandidates_S", RangeParameters(db, dFrom, dTo, bAny).Get());
    // pVal was set to 0 above, so no row means a count of 0.
    if (!rows.HasRow()) return;
    IType().GetValLong("Cnt", rows.get(), pVal);
  });
}
