/*
 * Keeps a record's common fields and answers the property calls of its interface from them, so a
 * concrete record class adds just what is its own. Numbers and dates go through two static
 * helpers, while the name has its own code because two getters show the same field differently.
 */
#pragma once
// RecordBase<I>: the record shape's fields and plain accessors for a record
// class implementing interface I (derived from IRecordShape).

#include "common/RecordShape.h"

template <class Interface>
class RecordBase : public Interface {
 public:
  HRESULT get_Id(LONG* value) override { return Get(value, id_); }
  HRESULT put_Id(LONG value) override { return Put(id_, value); }
  HRESULT get_Name(Bstr* value) override {
    if (!value) return E_POINTER;
    *value = Bstr(name_.str());  // an empty text when none is set
    return S_OK;
  }
  HRESULT put_Name(const Bstr& value) override {
    // An embedded zero ends the name: what follows it is not stored.
    name_ = value.UpToFirstZero();
    return S_OK;
  }
  HRESULT get_Item(LONG* value) override { return Get(value, item_); }
  HRESULT put_Item(LONG value) override { return Put(item_, value); }
  HRESULT get_New(LONG* value) override { return Get(value, new_); }
  HRESULT put_New(LONG value) override { return Put(new_, value); }
  HRESULT get_Edit(LONG* value) override { return Get(value, edit_); }
  HRESULT put_Edit(LONG value) override { return Put(edit_, value); }
  HRESULT get_Del(LONG* value) override { return Get(value, del_); }
  HRESULT put_Del(LONG value) override { return Put(del_, value); }
  HRESULT get_DateRecord(DATE* value) override { return Get(value, dateRecord_); }
  HRESULT put_DateRecord(DATE value) override { return Put(dateRecord_, value); }
  HRESULT get_ChanchedChild(LONG* value) override { return Get(value, chanchedChild_); }
  HRESULT put_ChanchedChild(LONG value) override { return Put(chanchedChild_, value); }
  // Hands out the field as it is, so a name never set stays null here, where get_Name gives an
  // empty text.
  HRESULT get_NameA(Bstr* value) override {
    if (!value) return E_POINTER;
    *value = name_;
    return S_OK;
  }

 protected:
  // T is deduced from both arguments, so a field whose type differs from the out pointer's fails
  // to compile instead of being converted.
  template <class T>
  static HRESULT Get(T* out, const T& field) {
    if (!out) return E_POINTER;
    *out = field;
    return S_OK;
  }
  template <class T>
  static HRESULT Put(T& field, const T& value) {
    field = value;
    return S_OK;
  }

  Bstr name_;
  // Starts at -1, unlike the other numbers, so an id never put differs from an id of 0.
  LONG id_ = -1;
  LONG item_ = 0;
  LONG edit_ = 0;
  LONG del_ = 0;
  LONG new_ = 0;
  LONG chanchedChild_ = 0;
  DATE dateRecord_ = 0;
};
