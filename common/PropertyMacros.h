#pragma once
// Declaring and implementing plain automation properties.
//
// In an interface:
//   KV_PROPERTY(LONG, Status)        -> get_Status(LONG*), put_Status(LONG)
//   KV_PROPERTY_GET(LONG, Count)     -> get_Count(LONG*)
//   KV_BSTR_PROPERTY(FirstName)      -> get_FirstName(Bstr*), put_FirstName(const Bstr&)
//   KV_BSTR_PROPERTY_GET(FirstNameA) -> get_FirstNameA(Bstr*)
//
// In a class, for a property that is a plain field:
//   KV_IMPLEMENT_PROPERTY(LONG, Status, status_)
//   KV_IMPLEMENT_BSTR_PROPERTY(FirstName, firstName_)  // get: a copy ("" for null); put: up to the first zero
//   KV_IMPLEMENT_BSTR_GET_STORED(FirstNameA, firstName_) // the stored string, null included

#include "com/Bstr.h"
#include "com/Types.h"

#define KV_PROPERTY(type, name)                \
  virtual HRESULT get_##name(type* value) = 0; \
  virtual HRESULT put_##name(type value) = 0;

#define KV_PROPERTY_GET(type, name) virtual HRESULT get_##name(type* value) = 0;

#define KV_BSTR_PROPERTY(name)                 \
  virtual HRESULT get_##name(Bstr* value) = 0; \
  virtual HRESULT put_##name(const Bstr& value) = 0;

#define KV_BSTR_PROPERTY_GET(name) virtual HRESULT get_##name(Bstr* value) = 0;

#define KV_IMPLEMENT_PROPERTY(type, name, field) \
  HRESULT get_##name(type* value) override {     \
    if (!value) return E_POINTER;                \
    *value = field;                              \
    return S_OK;                                 \
  }                                              \
  HRESULT put_##name(type value) override {      \
    field = value;                               \
    return S_OK;                                 \
  }

#define KV_IMPLEMENT_BSTR_PROPERTY(name, field)    \
  HRESULT get_##name(Bstr* value) override {       \
    if (!value) return E_POINTER;                  \
    *value = Bstr(field.str());                    \
    return S_OK;                                   \
  }                                                \
  HRESULT put_##name(const Bstr& value) override { \
    field = value.UpToFirstZero();                 \
    return S_OK;                                   \
  }

#define KV_IMPLEMENT_BSTR_GET_STORED(name, field) \
  HRESULT get_##name(Bstr* value) override {      \
    if (!value) return E_POINTER;                 \
    *value = field;                               \
    return S_OK;                                  \
  }
