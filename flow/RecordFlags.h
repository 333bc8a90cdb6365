#pragma once
// A record's properties read through its interface, its saving flags read in
// one go, and the flags written back once the record is stored.

#include "common/RecordShape.h"

// A record's property through its interface's getter; the type's default when
// the getter leaves it alone.
template <class T, class Record, class Interface>
T PropertyOf(Record& record, HRESULT (Interface::*getter)(T*)) {
  T value{};
  (record.*getter)(&value);
  return value;
}

struct RecordFlags {
  LONG id = -1;
  LONG isNew = 0;
  LONG edit = 0;
  LONG del = 0;
  LONG changedChild = 0;

  static RecordFlags Of(IRecordShape& record) {
    RecordFlags flags;
    record.get_Id(&flags.id);
    record.get_New(&flags.isNew);
    record.get_Edit(&flags.edit);
    record.get_Del(&flags.del);
    record.get_ChanchedChild(&flags.changedChild);
    return flags;
  }
  // New, Edit or Del: the record itself is to be saved.
  bool Flagged() const { return isNew || edit || del; }
};

// A record stored under `id`: it takes the id and its New and Edit become 0.
inline void MarkSaved(IRecordShape& record, LONG id) {
  record.put_Id(id);
  record.put_New(0);
  record.put_Edit(0);
}
