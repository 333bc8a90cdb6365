#pragma once
// Reading one property of a data object: the value, or a ComError with the
// object's own error when the getter fails.

#include <QString>

#include "com/Com.h"
#include "com/ComError.h"

// The getter may be declared by a base of the object's interface.
template <class Object, class Owner, class Value>
Value ValueOf(Object& object, HRESULT (Owner::*getter)(Value*)) {
  Value value{};
  ThrowIfFailed((object.*getter)(&value));
  return value;
}

template <class Object, class Owner>
QString TextOf(Object& object, HRESULT (Owner::*getter)(Bstr*)) {
  return QString::fromStdString(ValueOf(object, getter).str());
}

// A child object property (IDispatch) as the interface T; E_NOINTERFACE when it is none.
template <class T, class Object, class Owner>
ComPtr<T> ChildObjectOf(Object& object, HRESULT (Owner::*getter)(IDispatch**)) {
  ComPtr<IDispatch> child;
  ThrowIfFailed((object.*getter)(child.ReleaseAndGetAddressOf()));
  ComPtr<T> typed = QueryTo<T>(child.Get());
  if (!typed) ThrowIfFailed(E_NOINTERFACE);
  return typed;
}
