#pragma once
// Typed reading of one property of a data-object record, for the search
// form's pages and dialogs. Each throws ComError when the getter fails.

#include <string>

#include "com/Com.h"

// A property of a record, read through its getter.
template <class T, class Record, class Getter>
T ValueOf(Record& record, Getter getter) {
  T value{};
  ThrowIfFailed((record.*getter)(&value));
  return value;
}

template <class Record, class Getter>
std::string TextOf(Record& record, Getter getter) {
  return ValueOf<Bstr>(record, getter).str();
}
