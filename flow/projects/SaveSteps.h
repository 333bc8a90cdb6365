#pragma once
// Steps the project objects' loads and saves share.

#include "common/RecordShape.h"
#include "flow/DbMethod.h"
#include "flow/FillBase.h"
#include "flow/FlowMethod.h"
#include "flow/RecordFlags.h"

// Runs an insert-or-update procedure whose parameters end with the output
// "idret" and returns the stored record's id. Raises "Failed function
// <procedure>." when no id above 0 came back, so that nothing is taken for
// saved, and nothing saved under, a missing id.
LONG SaveReturningId(DbMethod& db, CFillBase& fill, IDbases* in, const char* procedure);

// What a save procedure of a record with a row version answers, after its
// parameters ending with the copy's version: the stored record's id and its
// version now.
struct SavedRow {
  LONG id = 0;
  LONG rowVersion = 0;
};

// Runs such a procedure, whose outputs are "idret" and "RowVersion"; raises
// as SaveReturningId does when no id came back.
SavedRow SaveVersionedRow(DbMethod& db, CFillBase& fill, IDbases* in, const char* procedure);

// Runs a delete procedure for the record of id `id`, named `name` in the
// list; a record never stored (id 0 or below) has nothing to delete.
void DeleteStored(DbMethod& db, CFillBase& fill, const char* procedure, const char* name, LONG id);
