#pragma once
// CAreas (AreasObj): the telephone area codes of one state.

#include "flow/lookup/FlowCollection.h"

class CAreas : public FlowCollection<CAreas, IAreas> {
 public:
  static constexpr const char* kProgId = "NLFlow.Areas.1";
  static constexpr const char* kSourceFile = "Areas";

  // The area codes of state lState.
  HRESULT Init(LONG lState) override;
  // Saves the flagged area codes under state lStateId.
  HRESULT Update(LONG lStateId) override;

  // Appends an area code read from the database.
  void AddLoaded(LONG id, const Bstr& code);
};
