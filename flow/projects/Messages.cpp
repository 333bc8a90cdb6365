#include "flow/projects/Messages.h"

#include "flow/projects/Message.h"

namespace {

ComPtr<ComObject<CMessage>> MessageFrom(const RowValues& row) {
  auto message = NewObject<CMessage>();
  message->put_Id(row.Long("id"));
  message->put_CandidateId(row.Long("CandidateId"));
  message->put_FromId(row.Long("FromId"));
  message->put_ToId(row.Long("ToId"));
  message->put_DateRecord(row.Date("Date"));
  message->put_Archive(row.Bool("Archive"));
  message->put_Read(row.Bool("Read"));
  message->put_FromName(row.Text("FromName"));
  message->put_ToName(row.Text("ToName"));
  message->put_Subject(row.Text("Subject"));
  message->put_Text(row.Text("Text"));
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
  Clear();
  LONG unread = 0, archived = -1;
  HRESULT hr = RunFlowMethod(kProgId, "CMessages::InitTo", [&] {
    DbMethod db(kSourceFile, __LINE__);
    auto in = db.NewInput();
    ParameterList(fill_, in.Get()).Long("lToId", lTo).Flag("Read", bRead);
    AddRows(db.Rows("msp_SMessagesTo", in.Get()), [&](const RowValues& row) {
      auto message = MessageFrom(row);
      message->put_ToId(lTo);
      return message;
    });
    auto counts = db.NewInput();
    ParameterList(fill_, counts.Get()).Long("lToId", lTo).OutLong("new").OutShort("Old");
    auto out = db.NewOutput();
    db.Run("msp_SMessagesToCount", counts.Get(), out.Get());
    archived = fill_.GetOutLongPair(out.Get(), &unread);
  });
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
  return RunFlowMethod(kProgId, "CMessages::UpdateRea()", [&] {
    DbMethod db(kSourceFile, __LINE__);
    auto in = db.NewInput();
    ParameterList(fill_, in.Get()).Long("lId", lId);
    db.Run("msp_UMessageRead", in.Get());
  });
}

void CMessages::SaveRecord(DbMethod& db, IMessage& message) {
  SaveById(db, message, "msp_IUMessage", "msp_DMessageRemove", [&](ParameterList& in) {
    in.Long("lCandidateId", PropertyOf(message, &IMessage::get_CandidateId))
        .Long("lFromId", PropertyOf(message, &IMessage::get_FromId))
        .Long("lToId", PropertyOf(message, &IMessage::get_ToId))
        .Text("Subject", PropertyOf(message, &IMessage::get_SubjectA))
        .Text("Text", PropertyOf(message, &IMessage::get_TextA))
        .Flag("Read", PropertyOf(message, &IMessage::get_Read))
        .Flag("Archive", PropertyOf(message, &IMessage::get_Archive));
  });
  message.put_New(0);
  message.put_Edit(0);
  message.put_Del(0);
}
