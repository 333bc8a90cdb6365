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

// Runs a delete procedure for the record of id `id`, named `name` in the
// list; a record never stored (id 0 or below) has nothing to delete.
void DeleteStored(DbMethod& db, CFillBase& fill, const char* procedure, const char* name, LONG id);
