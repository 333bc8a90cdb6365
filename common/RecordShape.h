#pragma once
// The interfaces every record and every collection of the system begins with.
// A record interface derives from IRecordShape, a collection interface from
// ICollectionShape, and adds its own members after these.

#include "com/Com.h"

// Id, Name, Item, New, Edit, Del, DateRecord, ChanchedChild, NameA.
struct IRecordShape : IDispatch {
  static constexpr IID iid = GUID::From("{3B0F6D0E-6A59-4C1B-9D7E-2B1F3C5A7E01}");
  using Base = IDispatch;
  virtual HRESULT get_Id(LONG* value) = 0;
  virtual HRESULT put_Id(LONG value) = 0;
  virtual HRESULT get_Name(Bstr* value) = 0;
  virtual HRESULT put_Name(const Bstr& value) = 0;
  virtual HRESULT get_Item(LONG* value) = 0;
  virtual HRESULT put_Item(LONG value) = 0;
  virtual HRESULT get_New(LONG* value) = 0;
  virtual HRESULT put_New(LONG value) = 0;
  virtual HRESULT get_Edit(LONG* value) = 0;
  virtual HRESULT put_Edit(LONG value) = 0;
  virtual HRESULT get_Del(LONG* value) = 0;
  virtual HRESULT put_Del(LONG value) = 0;
  virtual HRESULT get_DateRecord(DATE* value) = 0;
  virtual HRESULT put_DateRecord(DATE value) = 0;
  virtual HRESULT get_ChanchedChild(LONG* value) = 0;
  virtual HRESULT put_ChanchedChild(LONG value) = 0;
  // The record's own name; null when no name is set.
  virtual HRESULT get_NameA(Bstr* value) = 0;

 protected:
  ~IRecordShape() = default;
};

// Item, Count, Add, Remove, Clear, Swap, _NewEnum.
struct ICollectionShape : IDispatch {
  static constexpr IID iid = GUID::From("{3B0F6D0E-6A59-4C1B-9D7E-2B1F3C5A7E02}");
  using Base = IDispatch;
  // The record at a zero-based position as VT_DISPATCH; E_INVALIDARG outside 0..Count-1.
  virtual HRESULT Item(const Variant& index, Variant* item) = 0;
  virtual HRESULT get_Count(LONG* count) = 0;
  virtual HRESULT Add(IDispatch* record) = 0;
  // E_FAIL outside 0..Count-1.
  virtual HRESULT Remove(LONG index) = 0;
  virtual HRESULT Clear() = 0;
  // E_FAIL when either position is outside 0..Count-1.
  virtual HRESULT Swap(LONG index, LONG index2) = 0;
  // An IEnumVARIANT over a snapshot of the list.
  virtual HRESULT get__NewEnum(IUnknown** enumerator) = 0;

 protected:
  ~ICollectionShape() = default;
};
