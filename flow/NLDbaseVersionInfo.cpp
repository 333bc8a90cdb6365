/*
 * Returns two version texts: a constant held here, and one that msp_SInfo hands back through an
 * output parameter.
 */
#include "flow/NLDbaseVersionInfo.h"

#include "flow/DbMethod.h"
#include "flow/FlowMethod.h"

HRESULT CNLDbaseVersionInfo::GetVersion(Bstr* pVersion) {
  if (!pVersion) return E_POINTER;
  *pVersion = Bstr("Version 3.41. Last build on 03/09/11");
  return S_OK;
}

HRESULT CNLDbaseVersionInfo::GetDatabaseVersion(Bstr* pVal) {
  if (!pVal) return E_POINTER;
  *pVal = Bstr("");
  // *pVal was reset above, so a failing query does not leave the caller's earlier text in it.
  return RunFlowMethod(kProgId, "CNLDbaseVersionInfo::GetDatabaseVersion()", [&] {
    DbMethod db("NLDbaseVersionInfo", __LINE__);
    auto in = db.NewInput();
    fill_.AddBSTRValue(in.Get(), Bstr(std::string(12, ' ')), "bstrVer", CFillBase::kOutput);
    auto out = db.NewOutput();
    db.Run("msp_SInfo", in.Get(), out.Get());
    *pVal = fill_.GetOutBSTR(out.Get());
  });
}
