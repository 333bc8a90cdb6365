#include "flow/Inboxs.h"

#include "flow/ChildSave.h"
#include "flow/DbMethod.h"
#include "flow/FlowMethod.h"
#include "flow/Inbox.h"
#include "flow/RecordFlags.h"
#include "flow/StoredMessage.h"

namespace {
constexpr const char* kSourceFile = "Inboxs";
}

template <class AddParameter>
HRESULT CInboxs::Load(const char* method, const char* procedure, AddParameter addParameter) {
  Clear();
  return RunFlowMethod(kProgId, method, [&] {
    DbMethod db(kSourceFile, __LINE__);
    auto in = db.NewInput();
    addParameter(in.Get());
    db.Rows(procedure, in.Get()).ForEach([&](ado::IRecordset* row, LONG position) {
      auto entry = MakeComObject<CInbox>();
      LONG id = 0, project = 0, user = 0;
      DATE date = 0;
      Bstr from, to, msgDate, subject;
      type_.GetValLong("id", row, &id);
      type_.GetValLong("ProjectId", row, &project);
      type_.GetValLong("UserId", row, &user);
      type_.GetValField("From1", row, &from);
      type_.GetValField("To1", row, &to);
      type_.GetValField("MsgDate", row, &msgDate);
      type_.GetValDate("date", row, &date);
      type_.GetValField("Subject", row, &subject);
      entry->put_Id(id);
      entry->put_ProjectID(project);
      entry->put_UserId(user);
      entry->put_From(from);
      entry->put_To(to);
      entry->put_MsgDate(msgDate);
      entry->put_DateRecord(date);
      entry->put_Subject(subject);
      entry->put_Item(position);
      Add(entry.Get());
    });
  });
}

HRESULT CInboxs::Init(const Bstr& bstrEmailFrom) {
  return Load("CInboxs::Init()", "msp_SInbox",
              [&](IDbases* in) { fill_.AddBSTRValue(in, bstrEmailFrom, "EmailFrom", CFillBase::kInput); });
}

HRESULT CInboxs::InitProject(LONG lProjectId) {
  return Load("CInboxs::InitProject()", "msp_SInboxProject",
              [&](IDbases* in) { fill_.AddLongValue(in, lProjectId, "ProjectId", CFillBase::kInput); });
}

HRESULT CInboxs::InitProjectsByUser(LONG lUserId) {
  return Load("CInboxs::InitProjectsByUser()", "msp_SInboxUser",
              [&](IDbases* in) { fill_.AddLongValue(in, lUserId, "lUserId", CFillBase::kInput); });
}

HRESULT CInboxs::CheckOne(const Bstr& From, const Bstr& To, const Bstr& MsgDate, const Bstr& MessID, LONG* pVal) {
  if (!pVal) return E_POINTER;
  Clear();
  return RunFlowMethod(kProgId, "CInboxs::CheckOne()", [&] {
    DbMethod db(kSourceFile, __LINE__);
    *pVal = IsMessageStored(db, fill_, "msp_SInbox_Alone", From, To, MsgDate, MessID);
  });
}

// The entry and its message file are stored together or not at all: an entry
// without its file would later be taken for a duplicate of its message.
void CInboxs::Save(DbMethod& db, IInbox& entry) {
  RecordFlags flags = RecordFlags::Of(entry);
  if (!flags.Flagged()) return;
  LONG id = flags.id < 0 ? -1 : flags.id;
  auto in = db.NewInput();
  fill_.AddLongValue(in.Get(), id, "id", CFillBase::kInput);
  if (flags.del) {
    db.Run("msp_DInbox", in.Get());
    return;
  }
  Bstr from, to, msgDate, subject, letter, messId;
  LONG project = 0, user = 0;
  entry.get_FromA(&from);
  entry.get_ToA(&to);
  entry.get_MsgDateA(&msgDate);
  entry.get_SubjectA(&subject);
  Check(entry.get_LetterA(&letter));  // an unreadable letter must not be stored over the stored one
  entry.get_ProjectID(&project);
  entry.get_UserId(&user);
  entry.get_MessID(&messId);
  fill_.AddBSTRValue(in.Get(), from, "From", CFillBase::kInput);
  fill_.AddBSTRValue(in.Get(), to, "To", CFillBase::kInput);
  fill_.AddBSTRValue(in.Get(), msgDate, "MsgDate", CFillBase::kInput);
  fill_.AddBSTRValue(in.Get(), subject, "Subject", CFillBase::kInput);
  fill_.AddChunkValue(in.Get(), letter, "Letter", CFillBase::kInput);
  fill_.AddLongValue(in.Get(), project, "lProjectId", CFillBase::kInput);
  fill_.AddLongValue(in.Get(), user, "lUserId", CFillBase::kInput);
  fill_.AddBSTRValue(in.Get(), messId, "MessID", CFillBase::kInput);
  fill_.AddLongValue(in.Get(), 0, "idret", CFillBase::kOutput);
  auto out = db.NewOutput();

  db.BeginTransaction();
  db.Run("msp_IUInbox", in.Get(), out.Get());
  LONG saved = fill_.GetOutLong(out.Get());
  if (saved <= 0) throw TextError(MessageText(Msg::FailedFunction, "msp_IUInbox"));
  ComPtr<IDispatch> fileObject;
  Check(entry.get_CandidateFile(fileObject.GetAddressOf()));
  ChangeSink changes(ChangeSink::Mode::AfterCommit);
  if (auto file = QueryTo<IChildSave>(fileObject.Get())) file->SaveWith(db.Base(), ChildOwner::Inbox, saved, changes);
  db.Commit();
  changes.Committed();
  MarkSaved(entry, saved);
}

HRESULT CInboxs::Update() {
  return RunFlowMethod(kProgId, "CInboxs::Update()", [&] {
    if (Size() == 0) return;
    DbMethod db(kSourceFile, __LINE__);
    for (LONG i = 0; i < Size(); ++i) {
      auto entry = RecordAt<IInbox>(i);
      if (!entry) throw TextError(MessageText(Msg::QueryInterfaceFailed, "IID_IInbox"));
      Save(db, *entry.Get());
    }
  });
}

HRESULT CInboxs::UpdateItem(LONG lItem) {
  return RunFlowMethod(kProgId, "CInboxs::UpdateItem()", [&] {
    auto entry = RecordAt<IInbox>(lItem);
    if (!entry) throw TextError(MessageText(Msg::ParameterOutOfRange, "lItem", "CInboxs::UpdateItem()"));
    DbMethod db(kSourceFile, __LINE__);
    Save(db, *entry.Get());
  });
}
