#pragma once
// CStates (StatesObj): the states with their locations. A state is saved
// with whichever of its child lists (locations, area codes) is marked.

#include <unordered_map>

#include "flow/lookup/FlowCollection.h"

class CState;

class CStates : public FlowCollection<CStates, IStates> {
 public:
  static constexpr const char* kProgId = "NLFlow.States.1";
  static constexpr const char* kSourceFile = "States";

  // Every state with its locations and area codes.
  HRESULT Init() override;
  HRESULT Update() override;
  HRESULT UpdateItem(LONG i) override;

 private:
  [[nodiscard]] HRESULT LoadAreas(const std::unordered_map<LONG, ComPtr<ComObject<CState>>>& states);
  // Saves the state by its flags, then its locations when ChanchedChild is
  // set and its area codes when ChangedAreas is; each flag is cleared when
  // its list saved.
  void SaveState(DbMethod& db, LONG index);
};
