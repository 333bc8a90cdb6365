/*
 * Creates a user's status list on first request and joins the name on demand.
 */
#include "flow/projects/User.h"

#include "common/MessageTable.h"
#include "flow/CandidateStatuss.h"

// Defined here because the header only declares CCandidateStatuss, and releasing statuses_ needs
// the full type.
CUser::CUser() = default;
CUser::~CUser() = default;

HRESULT CUser::get_CandidateStatuss(IDispatch** value) {
  if (!value) return E_POINTER;
  *value = nullptr;
  if (!statuses_) statuses_ = MakeComObject<CCandidateStatuss>();
  if (!statuses_) return ReportError(kProgId, MessageText(Msg::CantCreateObject, "CandidateStatussObj"), E_FAIL);
  return ComPtr<ICandidateStatuss>(statuses_.Get()).CopyTo(value);
}

HRESULT CUser::get_FullName(Bstr* value) {
  if (!value) return E_POINTER;
  *value = Bstr(name_.str() + " " + lastName_.str());
  return S_OK;
}
