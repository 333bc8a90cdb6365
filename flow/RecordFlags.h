#pragma once
// A record's properties read through its interface, its saving flags read in
// one go, and the flags written back once the record is stored. The record
// may be one a caller handed in, so a failing accessor raises its failure
// (ComError) instead of leaving a default that would be saved as if it were
// the record's value.

#include "common/RecordShape.h"
#include "flow/FlowMethod.h"

// A record's property through its interface's getter; raises the getter's
// failure.
template <class T, class Record, class Interface>
[[nodiscard]] T PropertyOf(Record& record, HRESULT (Interface::*getter)(T*)) {
  T value{};
  Check((record.*getter)(&value));
  return value;
}

struct RecordFlags {
  LONG id = -1;
  LONG isNew = 0;
  LONG edit = 0;
  LONG del = 0;
  LONG changedChild = 0;

  // Raises the failure of any of the record's flag getters.
  [[nodiscard]] static RecordFlags Of(IRecordShape& record) {
    RecordFlags flags;
    flags.id = PropertyOf(record, &IRecordShape::get_Id);
    flags.isNew = PropertyOf(record, &IRecordShape::get_New);
    flags.edit = PropertyOf(record, &IRecordShape::get_Edit);
    flags.del = PropertyOf(record, &IRecordShape::get_Del);
    flags.changedChild = PropertyOf(record, &IRecordShape::get_ChanchedChild);
    return flags;
  }
  // New, Edit or Del: the record itself is to be saved.
  bool Flagged() const { return isNew || edit || del; }
};

// A record stored under `id`: it takes the id and its New and Edit become 0.
// Raises a setter's failure: a record left New would be inserted a second
// time by the next save.
inline void MarkSaved(IRecordShape& record, LONG id) {
  Check(record.put_Id(id));
  Check(record.put_New(0));
  Check(record.put_Edit(0));
}
