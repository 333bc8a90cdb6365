#include "enginedb/Dbases.h"

#include "enginedb/Dbase.h"

template <class SetValue>
HRESULT CDbases::AddEntry(const Bstr& name, LONG direction, SetValue setValue) {
  // The entry class lives in this library: made directly, as its class factory would.
  ComPtr<IDbase> entry(MakeComObject<CDbase>());
  if (!entry) return E_OUTOFMEMORY;
  // The adding methods report nothing but a failed Add: the setters of our
  // own entry only refuse a picture that is no byte array, and such an entry
  // goes without a value (a file with no body is stored with none).
  entry->put_Name(name);
  setValue(*entry.Get());
  entry->put_ParameterDirectionEnum(static_cast<SHORT>(direction));
  return Add(entry.Get());
}

HRESULT CDbases::AddBSTRValue(const Bstr& value, const Bstr& name, LONG direction) {
  return AddEntry(name, direction, [&](IDbase& entry) { entry.put_ValueBSTR(value); });
}

HRESULT CDbases::AddChunkValue(const Bstr& value, const Bstr& name, LONG direction) {
  return AddEntry(name, direction, [&](IDbase& entry) { entry.put_ValueChunk(value); });
}

HRESULT CDbases::AddDATEValue(DATE value, const Bstr& name, LONG direction) {
  return AddEntry(name, direction, [&](IDbase& entry) { entry.put_ValueDate(value); });
}

HRESULT CDbases::AddDblValue(double value, const Bstr& name, LONG direction) {
  return AddEntry(name, direction, [&](IDbase& entry) { entry.put_ValueDouble(value); });
}

HRESULT CDbases::AddImageValue(const Variant& image, const Bstr& name, LONG direction) {
  return AddEntry(name, direction, [&](IDbase& entry) { entry.put_Picture(image); });
}

HRESULT CDbases::AddLongValue(LONG value, const Bstr& name, LONG direction) {
  return AddEntry(name, direction, [&](IDbase& entry) { entry.put_ValueLong(value); });
}

HRESULT CDbases::AddShortValue(SHORT value, const Bstr& name, LONG direction) {
  return AddEntry(name, direction, [&](IDbase& entry) { entry.put_ValueShort(value); });
}
