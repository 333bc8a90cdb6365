#pragma once
// Reading one property of a data object: the getter's value, or a ComError
// thrown with the object's error when the getter fails.

#include "com/Com.h"

template <class Object, class Owner, class Value>
Value PropertyOf(Object& object, HRESULT (Owner::*getter)(Value*)) {
  Value value{};
  ThrowIfFailed((object.*getter)(&value));
  return value;
}

template <class Object, class Owner>
std::string TextOf(Object& object, HRESULT (Owner::*getter)(Bstr*)) {
  return PropertyOf(object, getter).str();
}
