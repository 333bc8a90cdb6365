/*
 * Creates a state's two child lists and hands them out. The locations are returned as they stand,
 * while the area codes are loaded on demand under the state's id unless areasLoaded_ is already
 * set.
 */
#include "flow/lookup/State.h"

#include "flow/FlowMethod.h"

HRESULT CState::FinalConstruct() {
  locations_ = MakeComObject<CLocations>();
  if (!locations_) return ReportError(kProgId, MessageText(Msg::CantCreateObject, "LocationsObj"), DISP_E_EXCEPTION);
  areas_ = MakeComObject<CAreas>();
  if (!areas_) return ReportError(kProgId, MessageText(Msg::CantCreateObject, "AreasObj"), DISP_E_EXCEPTION);
  return S_OK;
}

HRESULT CState::get_Locations(IDispatch** value) {
  if (!value) return E_POINTER;
  *value = nullptr;
  return ComPtr<ILocations>(locations_.Get()).CopyTo(value);
}

// A failed load passes on the list's own description, so the caller learns
// why; the next read tries again.
HRESULT CState::get_Areas(IDispatch** value) {
  if (!value) return E_POINTER;
  *value = nullptr;
  if (!areasLoaded_) {
    // Uses the id held at this moment, so the state's Id must be set before the first read.
    if (FAILED(areas_->Init(id_))) {
      std::string description = GetComErrorDescription(areas_->Identity(), IAreas::iid);
      if (description.empty()) description = MessageText(Msg::UnexpectedError, "m_pIAreas->Init(lId)");
      return ReportError(kProgId, description, DISP_E_EXCEPTION);
    }
    // Set only after a successful load.
    areasLoaded_ = true;
  }
  return ComPtr<IAreas>(areas_.Get()).CopyTo(value);
}
