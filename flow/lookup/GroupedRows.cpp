/*
 * Turns a run of rows into parent and child callbacks, keeping the last id and a child count
 * between calls.
 */
#include "flow/lookup/GroupedRows.h"

void GroupedRows::Read(ado::IRecordset* row) {
  LONG id = 0, childId = 0;
  type_.GetValLong("id", row, &id);
  type_.GetValLong(childIdColumn_, row, &childId);
  bool starts = id != previous_;
  previous_ = id;
  if (starts) {
    startParent_(row, id);
    children_ = 0;
    // Rows (7, 0), (8, 3), (8, 4) give parent 7 no children and parent 8 children at positions 0
    // and 1.
    if (childId <= 0) return;
  }
  addChild_(row, childId, children_++);
}
