/*
 * Turns a record's flags into at most one stored procedure call. SaveFlagged reads the flags once,
 * before any call, and lets TakeSavedId judge the answer, so MarkSaved runs only with an id above
 * 0. The id it returns is the parent for the record's child list.
 */
#include "flow/lookup/LookupSave.h"

#include <stdexcept>

#include "flow/FlowMethod.h"
#include "flow/RecordFlags.h"

LONG TakeSavedId(CFillBase& fill, IDbases* out, IRecordShape& record, const char* procedure) {
  LONG saved = fill.GetOutLong(out);
  if (saved > 0) return saved;
  // Best effort on the way out: the procedure's failure is what is reported,
  // whether or not the record takes back its unsaved id.
  LONG isNew = 0;
  if (SUCCEEDED(record.get_New(&isNew)) && isNew) record.put_Id(-1);
  throw TextError(MessageText(Msg::FailedFunction, procedure));
}

LONG SaveFlagged(DbMethod& db, CFillBase& fill, IRecordShape& record, const SaveProcedures& procedures,
                 const std::function<void(IDbases*)>& addFields) {
  RecordFlags flags = RecordFlags::Of(record);
  LONG id = flags.id < 0 ? -1 : flags.id;
  if (!flags.Flagged()) return id;
  auto in = db.NewInput();
  fill.AddLongValue(in.Get(), id, procedures.idName, CFillBase::kInput);
  // Del is tested before the insert-or-update, so a record with both Del and Edit set is only
  // removed and its fields are not sent.
  if (flags.del) {
    db.Run(procedures.remove, in.Get());
    return id;
  }
  addFields(in.Get());
  if (procedures.longIdret)
    fill.AddLongValue(in.Get(), 0, "idret", CFillBase::kOutput);
  else
    fill.AddShortValue(in.Get(), 0, "idret", CFillBase::kOutput);
  auto out = db.NewOutput();
  db.Run(procedures.insertOrUpdate, in.Get(), out.Get());
  LONG saved = TakeSavedId(fill, out.Get(), record, procedures.insertOrUpdate);
  MarkSaved(record, saved);
  return saved;
}

void CheckParent(LONG parent, const char* parameter, const char* method) {
  // Zero is refused as well: 1 is the lowest parent id accepted.
  if (parent <= 0) throw TextError(MessageText(Msg::ParameterOutOfRange, parameter, method));
}

void RaiseUnexpected() { throw std::logic_error("reported with the catch-all text"); }
