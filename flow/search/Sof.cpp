/*
 * Creates a search's three child lists on first request and loads each one by the search's id. The
 * getters share GetList and differ only in the member, the factory, the loaded flag and the error
 * texts they pass. Whether a list exists and whether it is loaded are kept apart, so a list whose
 * load failed can be tried again.
 */
#include "flow/search/Sof.h"

#include "common/MessageTable.h"
#include "flow/search/SofCandidateSkills.h"
#include "flow/search/SofEducationSubjects.h"
#include "flow/search/SofLocations.h"

CSof::CSof() = default;
CSof::~CSof() = default;

ComPtr<ComObject<CSofCandidateSkills>> CSof::NewCandidateSkills() { return MakeComObject<CSofCandidateSkills>(); }
ComPtr<ComObject<CSofEducationSubjects>> CSof::NewEducationSubjects() { return MakeComObject<CSofEducationSubjects>(); }
ComPtr<ComObject<CSofLocations>> CSof::NewLocations() { return MakeComObject<CSofLocations>(); }

template <class List>
HRESULT CSof::GetList(ComPtr<ComObject<List>>& list, ComPtr<ComObject<List>> (CSof::*make)(), bool& loaded,
                      IDispatch** value, const ListFailureTexts& texts) {
  if (!value) return E_POINTER;
  *value = nullptr;
  // The list is created once and kept, so later calls hand out the same object with the caller's
  // changes in it.
  if (!list) list = (this->*make)();
  if (!list) return ReportError(kProgId, texts.creation, DISP_E_EXCEPTION);
  try {
    // A search never stored has no rows to load.
    if (!loaded && id_ > 0 && FAILED(list->Init(id_))) return ReportError(kProgId, texts.load, DISP_E_EXCEPTION);
    // Reached only when Init did not fail, so after a failure the next call runs it again. A
    // search with id 0 also gets the flag: entries added before its first save are then not
    // reloaded over once it has an id.
    loaded = true;
  } catch (const ComError& error) {
    // An exception must not leave a COM method, so it becomes an HRESULT here.
    return ReportError(kProgId, CutToMessageSize(error.Description()), DISP_E_EXCEPTION);
  } catch (...) {
    return ReportError(kProgId, texts.other, DISP_E_EXCEPTION);
  }
  return list.CopyTo(value);
}

// The texts are, in order, for a failed creation, a failed load and an exception other than
// ComError.
HRESULT CSof::get_SofCandidateSkills(IDispatch** value) {
  return GetList(skills_, &CSof::NewCandidateSkills, skillsLoaded_, value,
                 {"Error creating object CSof in CSof::get_SofCandidateSkills()",
                  "Unknown Error in STDMETHODIMP CSof::get_SofCandidateSkills(IDispatch **pVal) for "
                  "m_pISofCandidateSkills->Init(lId)",
                  "Unknown Error in STDMETHODIMP CSof::get_SofCandidateSkills(IDispatch **pVal)"});
}

HRESULT CSof::get_SofEducationSubjects(IDispatch** value) {
  return GetList(subjects_, &CSof::NewEducationSubjects, subjectsLoaded_, value,
                 {"Error creating object CSof in CSof::get_SofEducationSubjects()",
                  "Unknown Error in STDMETHODIMP CSof::get_SofEducationSubjects(IDispatch **pVal) for "
                  "m_pISofEducationSubjects->Init(lId)",
                  "Unknown Error in STDMETHODIMP CSof::get_SofEducationSubjects(IDispatch **pVal)"});
}

HRESULT CSof::get_SofLocations(IDispatch** value) {
  return GetList(locations_, &CSof::NewLocations, locationsLoaded_, value,
                 {"Error creating object CSof in CSof::get_SofLocations()",
                  "Unknown Error in STDMETHODIMP CSof::get_SofLocations(IDispatch **pVal) for "
                  "m_pISofLocations->Init(lId)",
                  "Unknown Error in STDMETHODIMP CSof::get_SofLocations(IDispatch **pVal)"});
}
