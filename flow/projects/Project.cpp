/*
 * Serves a project's three child lists through one template, GetChild, which makes the list, runs
 * its Init with the project's id and returns an interface pointer. The getters differ only in the
 * member and the texts used for errors.
 */
#include "flow/projects/Project.h"

#include "flow/FlowMethod.h"
#include "flow/projects/Emails.h"
#include "flow/projects/IndustryLinks.h"
#include "flow/projects/SecLinks.h"

// Defined here because the header only forward-declares the child classes.
CProject::CProject() = default;
CProject::~CProject() = default;

template <class List>
HRESULT CProject::GetChild(Child<List>& child, const char* initCall, const char* getter, IDispatch** value) {
  using ListInterface = typename List::ListInterfaceType;
  if (!value) return E_POINTER;
  *value = nullptr;
  if (!child.list) child.list = MakeComObject<List>();
  if (!child.list) return E_FAIL;
  ListInterface* list = child.list.Get();
  if (!child.loaded) {
    // A project never stored has no children in the database.
    if (id_ > 0) {
      HRESULT hr = RunFlowMethod(kProgId, getter, [&] {
        if (FAILED(list->Init(id_))) RaiseChildFailure(list, ListInterface::iid, initCall);
      });
      if (FAILED(hr)) return hr;
    }
    // This is also set when the load was skipped, so a new project that is stored later keeps the
    // records added meanwhile instead of loading over them.
    child.loaded = true;
  }
  return ComPtr<ListInterface>(list).CopyTo(value);
}

HRESULT CProject::get_Emails(IDispatch** value) {
  return GetChild(emails_, "m_pIEmails->Init()", "CProject::get_Emails()", value);
}

HRESULT CProject::get_SecLinks(IDispatch** value) {
  return GetChild(links_, "m_pISecLinks->Init()", "CProject::get_SecLinks()", value);
}

HRESULT CProject::get_IndustryLinks(IDispatch** value) {
  return GetChild(industries_, "m_pIIndustryLinks->Init()", "CProject::get_IndustryLinks()", value);
}
