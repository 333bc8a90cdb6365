#pragma once
// CDbases: an ordered parameter list (DbasesObj).

#include "common/CollectionBase.h"
#include "enginedb/NLEngineDb.h"

class CDbases : public ComObjectRoot, public CollectionBase<IDbases> {
 public:
  using Interfaces = InterfaceList<IDbases>;

  HRESULT AddBSTRValue(const Bstr& value, const Bstr& name, LONG direction) override;
  HRESULT AddChunkValue(const Bstr& value, const Bstr& name, LONG direction) override;
  HRESULT AddDATEValue(DATE value, const Bstr& name, LONG direction) override;
  HRESULT AddDblValue(double value, const Bstr& name, LONG direction) override;
  HRESULT AddImageValue(const Variant& image, const Bstr& name, LONG direction) override;
  HRESULT AddLongValue(LONG value, const Bstr& name, LONG direction) override;
  HRESULT AddShortValue(SHORT value, const Bstr& name, LONG direction) override;

 private:
  // Creates an entry by its class, names it, lets `setValue` type it, sets
  // the direction and appends it.
  template <class SetValue>
  [[nodiscard]] HRESULT AddEntry(const Bstr& name, LONG direction, SetValue setValue);
};
