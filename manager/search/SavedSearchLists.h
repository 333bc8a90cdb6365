#pragma once
// The lists a saved search holds (skills, locations, education subjects),
// as the criteria pages write and read them. Each throws ComError.

#include "com/CollectionItem.h"
#include "com/Com.h"
#include "flow/NLFlow.h"
#include "manager/search/LookupRecords.h"

// One of the saved search's lists, through its getter.
template <class List>
ComPtr<List> SavedList(ISof& search, HRESULT (ISof::*getter)(IDispatch**)) {
  ComPtr<IDispatch> list;
  ThrowIfFailed((search.*getter)(list.GetAddressOf()));
  ComPtr<List> typed = QueryTo<List>(list.Get());
  if (!typed) ThrowIfFailed(E_NOINTERFACE);
  return typed;
}

// Marks every stored record of the list deleted, so that a save over a
// search drops its old entries before the page adds the present ones.
template <class List>
void MarkEveryRecordDeleted(List& list) {
  for (LONG i = 0, count = lookup::CountOf(list); i < count; ++i)
    ThrowIfFailed(ItemOf<IRecordShape>(list, i)->put_Del(1));
}
