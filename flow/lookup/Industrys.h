#pragma once
// CIndustrys (IndustrysObj): the industries.

#include "flow/lookup/FlowCollection.h"

class CIndustrys : public FlowCollection<CIndustrys, IIndustrys> {
 public:
  static constexpr const char* kProgId = "NLFlow.Industrys.1";
  static constexpr const char* kSourceFile = "Industrys";

  // Every industry; lProject is passed on to the database.
  HRESULT Init(LONG lProject) override;
  HRESULT Update() override;
  HRESULT UpdateItem(LONG lItem) override;

 private:
  // Saves one industry by its flags with `insertOrUpdate`; Status goes as 1 or 0.
  void Save(DbMethod& db, LONG index, const char* insertOrUpdate);
};
