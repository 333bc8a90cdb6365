#pragma once
// Steps the project objects' loads and saves share.

#include "com/Com.h"
#include "common/MessageTable.h"
#include "common/RecordShape.h"
#include "flow/DbMethod.h"
#include "flow/FillBase.h"

// A record's property through its interface's getter.
template <class T, class Record, class Interface>
T PropertyOf(Record& record, HRESULT (Interface::*getter)(T*)) {
  T value{};
  (record.*getter)(&value);
  return value;
}

// A new object made inside the library; raises when there is no memory for it.
template <class T>
ComPtr<ComObject<T>> NewObject() {
  auto object = MakeComObject<T>();
  if (!object) throw TextError(MessageText(Msg::MemoryAllocation));
  return object;
}

// Runs an insert-or-update procedure whose parameters end with the output
// "idret" and returns the stored record's id. Raises "Failed function
// <procedure>." when no id above 0 came back, so that nothing is taken for
// saved, and nothing saved under, a missing id.
LONG SaveReturningId(DbMethod& db, CFillBase& fill, IDbases* in, const char* procedure);

// Runs a delete procedure for the record of id `id`, named `name` in the
// list; a record never stored (id 0 or below) has nothing to delete.
void DeleteStored(DbMethod& db, CFillBase& fill, const char* procedure, const char* name, LONG id);

// A record stored under `id`: it takes the id and its New and Edit become 0.
inline void MarkSaved(IRecordShape& record, LONG id) {
  record.put_Id(id);
  record.put_New(0);
  record.put_Edit(0);
}
