#pragma once
// Reading one property of a data object: the getter's value, or a ComError
// thrown with the object's own error when the getter fails.

#include <QString>
#include <string>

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
std::string TextOf(Object& object, HRESULT (Owner::*getter)(Bstr*)) {
  return ValueOf(object, getter).str();
}

template <class Object, class Owner>
QString QTextOf(Object& object, HRESULT (Owner::*getter)(Bstr*)) {
  return QString::fromStdString(TextOf(object, getter));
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
