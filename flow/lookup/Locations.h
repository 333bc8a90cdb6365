#pragma once
// CLocations (LocationsObj): locations, either those of one state (filled by
// the states' load and saved with the state) or, loaded with Init, those of
// every state.

#include "flow/lookup/FlowCollection.h"

class CLocations : public FlowCollection<CLocations, ILocations> {
 public:
  static constexpr const char* kProgId = "NLFlow.Locations.1";
  static constexpr const char* kSourceFile = "Locations";

  // Every location of every state, with its state's id and short name.
  HRESULT Init() override;
  // Saves the flagged locations under state lState.
  HRESULT Update(LONG lState) override;
  // Nothing asks for a text here: S_OK with no text.
  HRESULT GetRowSQL(Bstr* pVal) override;
};
