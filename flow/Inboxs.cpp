/*
 * Fills the collection with inbox entries from one of three queries and writes flagged entries
 * back. The Init methods differ in procedure and parameter and share Load, which replaces the
 * current contents. Update and UpdateItem both pass entries to Save, which deletes an entry or
 * stores it with its file. kInboxColumns serves both directions: result columns go to setters on
 * load, and getters feed procedure parameters on save.
 */
#include "flow/Inboxs.h"

#include "flow/CandidateBatch.h"
#include "flow/ChildSave.h"
#include "flow/DbMethod.h"
#include "flow/FlowMethod.h"
#include "flow/Inbox.h"
#include "flow/RecordColumns.h"
#include "flow/RecordFlags.h"
#include "flow/StoredMessage.h"

namespace {
constexpr const char* kSourceFile = "Inboxs";

using Columns = RecordColumns<IInbox>;
using I = IInbox;

// The entry's result columns and the parameters of msp_IUInboxAll after its
// id and before its file, in the procedure's order. The letter is read on
// first use, not with the list.
const Columns kInboxColumns{Columns::Integer("id", nullptr, nullptr, &I::put_Id),
                            Columns::Text("From1", "From", &I::get_FromA, &I::put_From),
                            Columns::Text("To1", "To", &I::get_ToA, &I::put_To),
                            Columns::Text("MsgDate", "MsgDate", &I::get_MsgDateA, &I::put_MsgDate),
                            Columns::Text("Subject", "Subject", &I::get_SubjectA, &I::put_Subject),
                            Columns::LongText(nullptr, "Letter", &I::get_LetterA, nullptr),
                            Columns::Integer("ProjectId", "lProjectId", &I::get_ProjectID, &I::put_ProjectID),
                            Columns::Integer("UserId", "lUserId", &I::get_UserId, &I::put_UserId),
                            Columns::Text(nullptr, "MessID", &I::get_MessID, nullptr),
                            Columns::Date("date", nullptr, nullptr, &I::put_DateRecord),
                            Columns::OutputLong("idret")};

}  // namespace

// addParameter puts the procedure's one parameter into the input set before the query runs. Each
// row becomes a new CInbox, filled from its columns and then given its row position as Item before
// it is added.
template <class AddParameter>
HRESULT CInboxs::Load(const char* method, const char* procedure, AddParameter addParameter) {
  // Clearing comes before the query, so a failed load does not leave the previous result in place.
  Clear();
  return RunFlowMethod(kProgId, method, [&] {
    DbMethod db(kSourceFile, __LINE__);
    auto in = db.NewInput();
    addParameter(in.Get());
    db.Rows(procedure, in.Get()).ForEach([&](ado::IRecordset* row, LONG position) {
      auto entry = MakeComObject<CInbox>();
      kInboxColumns.Load(type_, row, *entry.Get());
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
  // The check also empties the collection, so entries loaded earlier are gone afterwards. *pVal is
  // assigned only once the lookup has returned; callers must test the HRESULT before reading it.
  Clear();
  return RunFlowMethod(kProgId, "CInboxs::CheckOne()", [&] {
    DbMethod db(kSourceFile, __LINE__);
    *pVal = IsMessageStored(db, fill_, "msp_SInbox_Alone", From, To, MsgDate, MessID);
  });
}

// The entry and its message file are stored together or not at all, in one
// call: an entry without its file would later be taken for a duplicate of
// its message.
void CInboxs::Save(DbMethod& db, IInbox& entry) {
  RecordFlags flags = RecordFlags::Of(entry);
  if (!flags.Flagged()) return;
  // Every negative id is sent as -1: -7 becomes -1, while 0 and 42 pass unchanged.
  LONG id = flags.id < 0 ? -1 : flags.id;
  auto in = db.NewInput();
  fill_.AddLongValue(in.Get(), id, "id", CFillBase::kInput);
  // A deletion needs the id alone, so it returns before the letter or file is read, and MarkSaved
  // is not called for it.
  if (flags.del) {
    db.Run("msp_DInbox", in.Get());
    return;
  }
  // A getter that fails stops the save: an unreadable letter must not be
  // stored over the stored one.
  kInboxColumns.AddParameters(fill_, in.Get(), entry);
  ComPtr<IDispatch> fileObject;
  Check(entry.get_CandidateFile(fileObject.GetAddressOf()));
  ComPtr<IChildBatch> file = QueryTo<IChildBatch>(fileObject.Get());
  CandidateBatch batch;
  // Without an IChildBatch the batch stays as constructed, but both file parameters are still
  // added, so the procedure gets the same parameter list either way.
  if (file) file->AddTo(batch);
  fill_.AddBSTRValue(in.Get(), batch.fileName, "bstrFileName", CFillBase::kInput);
  fill_.AddImageValue(in.Get(), batch.fileBody, "vFileBody", CFillBase::kInput);
  auto out = db.NewOutput();

  db.Run("msp_IUInboxAll", in.Get(), out.Get());
  LONG saved = fill_.GetOutLong(out.Get());
  // The returned id must be above 0: 42 goes on to Stored and MarkSaved, while 0 throws here and
  // leaves the entry and its file object without either call.
  if (saved <= 0) throw TextError(MessageText(Msg::FailedFunction, "msp_IUInboxAll"));
  ChangeSink changes(ChangeSink::Mode::AfterCommit);
  if (file) file->Stored(batch, ChildOwner::Inbox, saved, changes);
  changes.Committed();
  // Marked last, so an exception in any earlier step leaves the entry unmarked.
  MarkSaved(entry, saved);
}

HRESULT CInboxs::Update() {
  return RunFlowMethod(kProgId, "CInboxs::Update()", [&] {
    if (Size() == 0) return;
    DbMethod db(kSourceFile, __LINE__);
    // Entries are saved in collection order and a throw ends the loop: if entry 2 of 5 fails, 0
    // and 1 have already been through Save, and 3 and 4 are not tried.
    for (LONG i = 0; i < Size(); ++i) {
      auto entry = RecordAt<IInbox>(i);
      if (!entry) throw TextError(MessageText(Msg::QueryInterfaceFailed, "IID_IInbox"));
      Save(db, *entry.Get());
    }
  });
}

HRESULT CInboxs::UpdateItem(LONG lItem) {
  return RunFlowMethod(kProgId, "CInboxs::UpdateItem()", [&] {
    // Looked up before DbMethod is constructed, so a position without an IInbox entry is refused
    // with no database work.
    auto entry = RecordAt<IInbox>(lItem);
    if (!entry) throw TextError(MessageText(Msg::ParameterOutOfRange, "lItem", "CInboxs::UpdateItem()"));
    DbMethod db(kSourceFile, __LINE__);
    Save(db, *entry.Get());
  });
}
