#pragma once
// CSofLocation (SofLocationObj): one location of a saved search: a state and a place.

#include "common/RecordBase.h"
#include "flow/SearchInterfaces.h"

class CSofLocation : public ComObjectRoot, public RecordBase<ISofLocation>, public SupportErrorInfoFor<ISofLocation> {
 public:
  using Interfaces = InterfaceList<ISofLocation, ISupportErrorInfo>;

  KV_IMPLEMENT_PROPERTY(LONG, StateId, stateId_)
  KV_IMPLEMENT_BSTR_PROPERTY(Location, location_)
  KV_IMPLEMENT_BSTR_GET_STORED(LocationA, location_)

 private:
  LONG stateId_ = 0;
  Bstr location_{""};
};
