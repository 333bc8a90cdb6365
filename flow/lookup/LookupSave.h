#pragma once
// Saving the records of the reference tables by their flags, one stored
// procedure call per record, and the child lists (synonyms, locations, area
// codes) a record owns.
//
// Every save writes back what it stored at once: a saved record takes the id
// the database gave it and has New and Edit cleared, so a later save of the
// same collection never inserts it again. A save that the database answers
// without an id is a failure, not a success.

#include <functional>

#include "com/ComObject.h"
#include "common/RecordShape.h"
#include "flow/DbMethod.h"
#include "flow/FillBase.h"
#include "flow/FlowMethod.h"
#include "flow/RecordFlags.h"

// The stored procedures that save one record.
struct SaveProcedures {
  const char* remove;          // takes the id
  const char* insertOrUpdate;  // takes the id and the fields; returns the id saved in "idret"
  const char* idName = "id";   // the name of the id parameter
  bool longIdret = false;      // "idret" reserved as a long instead of a short
};

// Saves one record when New, Edit or Del is set: Del runs `remove` with the
// id, New or Edit runs `insertOrUpdate` with the id, the fields `addFields`
// appends and "idret". A negative id is sent as -1. A deleted record keeps
// its flags. Returns the id the record's children are saved under: the id
// stored, else the record's own id. Raises when a procedure fails or the
// insert-or-update gives back no id above 0; a new record then keeps New and
// has the id -1.
LONG SaveFlagged(DbMethod& db, CFillBase& fill, IRecordShape& record, const SaveProcedures& procedures,
                 const std::function<void(IDbases*)>& addFields);

// The id an insert-or-update gave back in its first output value; raises
// "Failed function <procedure>." when there is none above 0, after setting
// the id of a new record to -1.
LONG TakeSavedId(CFillBase& fill, IDbases* out, IRecordShape& record, const char* procedure);

// A record of a child list is inserted or changed only under a stored parent.
void CheckParent(LONG parent, const char* parameter, const char* method);

// Saves a record's child list with its Update(parent); a failure raises the
// list's own error description, or names `call` when it left none.
template <class List>
void SaveChildList(List& list, LONG parent, const char* call) {
  if (FAILED(list.Update(parent))) RaiseChildFailure(&list, List::iid, call);
}

// The record's own name (null when none is set).
inline Bstr StoredName(IRecordShape& record) { return PropertyOf(record, &IRecordShape::get_NameA); }

// Raised where a method reports its catch-all text ("Unexpected error in
// function …"): a position outside the collection, a record of another kind.
[[noreturn]] void RaiseUnexpected();
