/*
 * Runs the procedures that save or delete one record and turns a missing id into an exception, so
 * a caller that gets a result always holds a stored id.
 */
#include "flow/projects/SaveSteps.h"

LONG SaveReturningId(DbMethod& db, CFillBase& fill, IDbases* in, const char* procedure) {
  auto out = db.NewOutput();
  db.Run(procedure, in, out.Get());
  LONG saved = fill.GetOutLong(out.Get());
  if (saved <= 0) throw TextError(MessageText(Msg::FailedFunction, procedure));
  return saved;
}

SavedRow SaveVersionedRow(DbMethod& db, CFillBase& fill, IDbases* in, const char* procedure) {
  auto out = db.NewOutput();
  db.Run(procedure, in, out.Get());
  // Braces evaluate left to right, so the id is read first, then the version.
  SavedRow saved{fill.GetOutLong(out.Get()), fill.GetOutRowVersion(out.Get())};
  if (saved.id <= 0) throw TextError(MessageText(Msg::FailedFunction, procedure));
  return saved;
}

void DeleteStored(DbMethod& db, CFillBase& fill, const char* procedure, const char* name, LONG id) {
  if (id <= 0) return;
  auto in = db.NewInput();
  fill.AddLongValue(in.Get(), id, name, CFillBase::kInput);
  db.Run(procedure, in.Get());
}
