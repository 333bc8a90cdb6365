/*
 * Sends a message's four identifying texts to a stored procedure and turns the number it answers
 * into a yes or no.
 */
#include "flow/StoredMessage.h"

#include "common/MessageTable.h"

LONG IsMessageStored(DbMethod& db, CFillBase& fill, const char* procedure, const Bstr& from, const Bstr& to,
                     const Bstr& msgDate, const Bstr& messId) {
  auto in = db.NewInput();
  auto out = db.NewOutput();
  fill.AddBSTRValue(in.Get(), from, "From", CFillBase::kInput);
  fill.AddBSTRValue(in.Get(), to, "To", CFillBase::kInput);
  fill.AddBSTRValue(in.Get(), msgDate, "msgDate", CFillBase::kInput);
  fill.AddBSTRValue(in.Get(), messId, "MessID", CFillBase::kInput);
  fill.AddLongValue(in.Get(), 0, "lResult", CFillBase::kOutput);
  db.Run(procedure, in.Get(), out.Get());
  LONG result = fill.GetOutLong(out.Get());
  // A negative number counts as no answer: -1 raises, while 0 gives 0 and 7 gives 1.
  if (result < 0) throw TextError(MessageText(Msg::FailedFunction, procedure));
  return result != 0 ? 1 : 0;
}
