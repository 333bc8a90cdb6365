/*
 * Adapts SofList to location records; loading, flags and the writing back of new ids stay in the
 * base class.
 */
#pragma once
// CSofLocations (SofLocationsObj): the locations of a saved search.

#include "flow/search/SofList.h"

class CSofLocations : public ComObjectRoot, public SofList<ISofLocations, ISofLocation> {
 public:
  using Interfaces = InterfaceList<ISofLocations, IChildSave, ISupportErrorInfo>;

  CSofLocations();

 protected:
  ComPtr<ISofLocation> ReadRecord(ado::IRecordset* row) override;
  void AddFields(IDbases* in, ISofLocation& record) override;
};
