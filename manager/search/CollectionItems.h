#pragma once
// Typed access to the records of a data-object collection, for the search
// form's pages and dialogs. Each throws ComError when the collection fails.

#include <string>

#include "com/Com.h"
#include "common/RecordShape.h"

inline LONG CountOf(ICollectionShape& collection) {
  LONG count = 0;
  ThrowIfFailed(collection.get_Count(&count));
  return count;
}

template <class T>
ComPtr<T> ItemOf(ICollectionShape& collection, LONG index) {
  Variant item;
  ThrowIfFailed(collection.Item(Variant(index), &item));
  ComPtr<T> record = QueryTo<T>(item.pdispVal());
  if (!record) ThrowIfFailed(E_NOINTERFACE);
  return record;
}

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
