#pragma once
// The saving flags of a record, read in one go.

#include "common/RecordShape.h"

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
