/*
 * Loads messages into the collection and writes flagged ones back. One column table drives both
 * directions: MessageFrom fills a new record from a result row, and SaveRecord lists the same
 * table's parameters for msp_IUMessage. InitTo and InitCandidate replace the content, while
 * UpdateRead goes straight to the database. Update, through SaveAll, calls SaveRecord for flagged
 * messages in list order.
 */
#include "flow/projects/Messages.h"

#include "flow/projects/Message.h"

namespace {

using Columns = RecordColumns<IMessage>;
using M = IMessage;

// The message's result columns and the parameters of msp_IUMessage between
// its id and the output, in the procedure's order.
const Columns kMessageColumns{
    Columns::Integer("id", nullptr, nullptr, &M::put_Id),
    Columns::Integer("CandidateId", "lCandidateId", &M::get_CandidateId, &M::put_CandidateId),
    Columns::Integer("FromId", "lFromId", &M::get_FromId, &M::put_FromId),
    Columns::Integer("ToId", "lToId", &M::get_ToId, &M::put_ToId),
    Columns::Text("Subject", "Subject", &M::get_SubjectA, &M::put_Subject),
    Columns::Text("Text", "Text", &M::get_TextA, &M::put_Text),
    Columns::Field<LONG>("Read", "Read", &M::get_Read, &M::put_Read, Columns::ReadBool, Columns::SendFlag),
    Columns::Field<LONG>("Archive", "Archive", &M::get_Archive, &M::put_Archive, Columns::ReadBool, Columns::SendFlag),
    Columns::Date("Date", nullptr, nullptr, &M::put_DateRecord),
    Columns::Text("FromName", nullptr, nullptr, &M::put_FromName),
    Columns::Text("ToName", nullptr, nullptr, &M::put_ToName)};

ComPtr<ComObject<CMessage>> MessageFrom(const RowValues& row) {
  auto message = NewObject<CMessage>();
  row.Into(kMessageColumns, *message.Get());
  return message;
}

}  // namespace

// The rows and the two counts come from two procedures: a procedure that
// returns rows has no output values of its own, and the counts are wanted
// also when there is no row.
HRESULT CMessages::InitTo(LONG lTo, LONG bRead, LONG* lOld, LONG* lNew) {
  if (!lOld || !lNew) return E_POINTER;
  *lOld = 0;
  *lNew = 0;
  // Clearing comes before the load, so a failed call doesn't leave the earlier user's messages
  // behind.
  Clear();
  LONG unread = 0, archived = -1;
  HRESULT hr = RunFlowMethod(kProgId, "CMessages::InitTo", [&] {
    DbMethod db(kSourceFile, __LINE__);
    auto in = db.NewInput();
    ParameterList(fill_, in.Get()).Long("lToId", lTo).Flag("Read", bRead);
    AddRows(db.Rows("msp_SMessagesTo", in.Get()), [&](const RowValues& row) {
      auto message = MessageFrom(row);
      // The recipient is set from the argument, over whatever the row gave for ToId.
      message->put_ToId(lTo);
      return message;
    });
    auto counts = db.NewInput();
    ParameterList(fill_, counts.Get()).Long("lToId", lTo).OutLong("new").OutShort("Old");
    auto out = db.NewOutput();
    db.Run("msp_SMessagesToCount", counts.Get(), out.Get());
    archived = fill_.GetOutLongPair(out.Get(), &unread);
  });
  // The outputs are written only after both procedures succeeded; on failure they stay 0, though
  // rows already added remain in the list.
  if (FAILED(hr)) return hr;
  *lOld = unread;
  *lNew = archived;
  return S_OK;
}

HRESULT CMessages::InitCandidate(LONG lCandidateId) {
  return Load(
      "CMessages::InitCandidate", "msp_SMessagesCandidate",
      [&](ParameterList& in) { in.Long("lCandidateId", lCandidateId); }, MessageFrom);
}

HRESULT CMessages::UpdateRead(LONG lId) {
  // Only the database row is marked; a message already loaded keeps its Read value until the next
  // load.
  return RunFlowMethod(kProgId, "CMessages::UpdateRea()", [&] {
    DbMethod db(kSourceFile, __LINE__);
    auto in = db.NewInput();
    ParameterList(fill_, in.Get()).Long("lId", lId);
    db.Run("msp_UMessageRead", in.Get());
  });
}

void CMessages::SaveRecord(DbMethod& db, IMessage& message) {
  // A negative id is sent as -1, so a message with id -3 goes out with id -1 and then takes the id
  // in idret.
  SaveById(db, message, "msp_IUMessage", "msp_DMessageRemove",
           [&](ParameterList& in) { in.Fields(kMessageColumns, message); });
  // SaveById leaves a deleted message's flags set. The message stays in the list, so without these
  // resets the next Update would send its delete again.
  Check(message.put_New(0));
  Check(message.put_Edit(0));
  Check(message.put_Del(0));
}
