#pragma once
// Helpers of the data-object tests.

#include <gtest/gtest.h>

#include "flow/NLFlow.h"
#include "flow/testing/FlowTestEnvironment.h"

template <class I>
ComPtr<I> Create(const CLSID& clsid) {
  ComPtr<I> object;
  EXPECT_EQ(CreateInstance(clsid, &object), S_OK);
  return object;
}

// The record at a position of a collection, as interface I.
template <class I, class Collection>
ComPtr<I> At(Collection& collection, LONG position) {
  Variant item;
  EXPECT_EQ(collection.Item(Variant(position), &item), S_OK) << position;
  return QueryTo<I>(item.pdispVal());
}

template <class Collection>
LONG CountOf(Collection& collection) {
  LONG count = -1;
  collection.get_Count(&count);
  return count;
}

// The description of the thread's error object (taken).
inline std::string LastError() { return ComError(E_FAIL).Description(); }

template <class I, class Getter>
std::string Text(I& object, Getter getter) {
  Bstr text;
  (object.*getter)(&text);
  return text.str();
}

template <class T, class I, class Getter>
T Get(I& object, Getter getter) {
  T value{};
  (object.*getter)(&value);
  return value;
}
