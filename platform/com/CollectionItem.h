#pragma once
// The record at a 0-based position of a collection object, as the interface T.

#include "com/ComError.h"
#include "com/ComPtr.h"
#include "com/Variant.h"

// Throws ComError: the collection's own error, or E_NOINTERFACE when the
// record is not a T.
template <class T, class Collection>
ComPtr<T> ItemOf(Collection& collection, LONG index) {
  Variant item;
  ThrowIfFailed(collection.Item(Variant(index), &item));
  ComPtr<T> record = QueryTo<T>(item.pdispVal());
  if (!record) ThrowIfFailed(E_NOINTERFACE);
  return record;
}
