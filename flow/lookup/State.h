#pragma once
// CState (StateObj): a state with its full and short (two-letter) names,
// its locations and its telephone area codes (both filled by the states'
// load; the area codes of a state made otherwise load on the first read of
// Areas). ChangedAreas marks area codes to
// save, ChanchedChild locations to save.

#include "common/RecordBase.h"
#include "flow/LookupInterfaces.h"
#include "flow/lookup/Areas.h"
#include "flow/lookup/Locations.h"

class CState : public ComObjectRoot, public RecordBase<IState>, public SupportErrorInfoFor<IState> {
 public:
  using Interfaces = InterfaceList<IState, ISupportErrorInfo>;
  static constexpr const char* kProgId = "NLFlow.State.1";

  // Makes the two lists; the state is not made without them.
  HRESULT FinalConstruct();

  KV_IMPLEMENT_BSTR_PROPERTY(FullName, fullName_)
  KV_IMPLEMENT_BSTR_PROPERTY(ShortName, shortName_)
  // The locations; reading them never loads anything.
  HRESULT get_Locations(IDispatch** value) override;
  KV_IMPLEMENT_BSTR_GET_STORED(FullNameA, fullName_)
  KV_IMPLEMENT_BSTR_GET_STORED(ShortNameA, shortName_)
  // The area codes: those the states' load read, else loaded for the
  // state's Id on the first read that succeeds; later reads return the same
  // list without loading.
  HRESULT get_Areas(IDispatch** value) override;
  KV_IMPLEMENT_PROPERTY(LONG, ChangedAreas, changedAreas_)

  // The two lists, for the states' load; AreasLoaded marks the area codes
  // as read.
  CLocations& LocationList() { return *locations_.Get(); }
  CAreas& AreaList() { return *areas_.Get(); }
  void AreasLoaded() { areasLoaded_ = true; }

 private:
  Bstr fullName_{""};
  Bstr shortName_{""};
  LONG changedAreas_ = 0;
  bool areasLoaded_ = false;
  ComPtr<ComObject<CLocations>> locations_;
  ComPtr<ComObject<CAreas>> areas_;
};
