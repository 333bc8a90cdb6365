#pragma once
// The objects of the libraries the engine works with are made here; one that
// cannot be made is reported with the failure text of the place that asked.

#include <string_view>

#include "com/CollectionItem.h"
#include "com/Com.h"
#include "enginedb/NLEngineDb.h"
#include "server/engine/EngineTexts.h"

namespace engine {

// Throws TextError ("<prefix>Failed function <pointerName>. Reinstall application").
template <class T>
ComPtr<T> CreateObject(REFCLSID clsid, std::string_view prefix, const char* pointerName) {
  ComPtr<T> object;
  if (FAILED(CreateInstance(clsid, &object)) || !object) throw TextError(CreateFailedText(prefix, pointerName));
  return object;
}

// The object a property of `owner` hands out as IDispatch (a record's child
// collection or file), as the interface T. Throws ComError (E_NOINTERFACE
// when it is not a T).
template <class T, class Owner, class Declarer>
ComPtr<T> PropertyObject(Owner& owner, HRESULT (Declarer::*getter)(IDispatch**)) {
  ComPtr<IDispatch> object;
  ThrowIfFailed((owner.*getter)(object.GetAddressOf()));
  ComPtr<T> typed = QueryTo<T>(object.Get());
  if (!typed) ThrowIfFailed(E_NOINTERFACE);
  return typed;
}

// From here on the process's connections log on as the server's database
// role: the engine acts as the server, never for an application user.
inline void ActAsServer() {
  auto session = QueryTo<IBaseSession>(CreateObject<IBase>(CLSID_BaseObj, "", "m_pIBase.CreateInstance()").Get());
  if (!session) ThrowIfFailed(E_NOINTERFACE);
  ThrowIfFailed(session->put_Program(IBaseSession::kServerProgram));
}

using ::ItemOf;

// The value of the first entry of a procedure's output list, as
// IBase::ExecStoredProcRecordsetNull fills it. Throws ComError.
inline Variant FirstOutput(IDbases& outputs) {
  Variant entry;
  ThrowIfFailed(outputs.Item(Variant(static_cast<LONG>(0)), &entry));
  ComPtr<IDbase> result = QueryTo<IDbase>(entry.pdispVal());
  if (!result) ThrowIfFailed(E_NOINTERFACE);
  Variant value;
  ThrowIfFailed(result->get_Value(&value));
  return value;
}

}  // namespace engine
