#include "flow/search/Sof.h"

#include "flow/search/SofCandidateSkills.h"
#include "flow/search/SofEducationSubjects.h"
#include "flow/search/SofLocations.h"

CSof::CSof() = default;
CSof::~CSof() = default;

template <class List>
HRESULT CSof::GetList(ComPtr<ComObject<List>>& list, bool& loaded, IDispatch** value, const char* loadFailure,
                      const char* otherFailure) {
  if (!value) return E_POINTER;
  *value = nullptr;
  try {
    if (!list) list = MakeComObject<List>();
    // A search never stored has no rows to load.
    if (!loaded && id_ > 0 && FAILED(list->Init(id_))) return ReportError(kProgId, loadFailure, DISP_E_EXCEPTION);
    loaded = true;
  } catch (...) {
    return ReportError(kProgId, otherFailure, DISP_E_EXCEPTION);
  }
  return list.CopyTo(value);
}

HRESULT CSof::get_SofCandidateSkills(IDispatch** value) {
  return GetList(skills_, skillsLoaded_, value,
                 "Unknown Error in STDMETHODIMP CSof::get_SofCandidateSkills(IDispatch **pVal) for "
                 "m_pISofCandidateSkills->Init(lId)",
                 "Unknown Error in STDMETHODIMP CSof::get_SofCandidateSkills(IDispatch **pVal)");
}

HRESULT CSof::get_SofEducationSubjects(IDispatch** value) {
  return GetList(subjects_, subjectsLoaded_, value,
                 "Unknown Error in STDMETHODIMP CSof::get_SofEducationSubjects(IDispatch **pVal) for "
                 "m_pISofEducationSubjects->Init(lId)",
                 "Unknown Error in STDMETHODIMP CSof::get_SofEducationSubjects(IDispatch **pVal)");
}

HRESULT CSof::get_SofLocations(IDispatch** value) {
  return GetList(locations_, locationsLoaded_, value,
                 "Unknown Error in STDMETHODIMP CSof::get_SofLocations(IDispatch **pVal) for "
                 "m_pISofLocations->Init(lId)",
                 "Unknown Error in STDMETHODIMP CSof::get_SofLocations(IDispatch **pVal)");
}
