/*
 * Holds one file's name and body together with the owner they belong to, and moves them between
 * memory and the database. A save runs by itself, on the owner's connection or as part of the
 * owner's batch, and each way ends in Held, which notes the owner through the change sink. Read
 * relies on that note to skip the query.
 */
#include "flow/CandidateFile.h"

#include "flow/CandidateBatch.h"
#include "flow/DbMethod.h"
#include "flow/FlowMethod.h"

namespace {
constexpr const char* kSourceFile = "CandidateFile";
}

HRESULT CCandidateFile::get_FileBody(Variant* value) {
  if (!value) return E_POINTER;
  *value = fileBody_;
  return S_OK;
}

HRESULT CCandidateFile::put_FileBody(const Variant& value) {
  fileBody_ = value;
  // The new body is not what the database holds for the former owner. Without the reset, a read
  // for that owner would return it as the stored file.
  heldFor_.reset();
  return S_OK;
}

// A variant of another type counts as size 0, so the saves pass over it and bytes() is not called
// on it.
std::size_t CCandidateFile::BodySize() const { return fileBody_.vt() == VT_BYTE_ARRAY ? fileBody_.bytes().size() : 0; }

void CCandidateFile::Store(DbMethod& db, Owner owner, LONG ownerId, ChangeSink& changes) {
  if (BodySize() == 0) return;
  auto in = db.NewInput();
  fill_.AddLongValue(in.Get(), ownerId, owner == Owner::Candidate ? "lCandidate" : "lInboxID", CFillBase::kInput);
  fill_.AddBSTRValue(in.Get(), fileName_, "bstrFileName", CFillBase::kInput);
  fill_.AddImageValue(in.Get(), fileBody_, "vFileBody", CFillBase::kInput);
  db.Run(owner == Owner::Candidate ? "msp_CandidateFile_IU" : "msp_InboxFile_IU", in.Get());
  // Runs after the procedure, so if that throws, the object does not claim an owner it was not
  // stored under.
  Held(owner, ownerId, changes);
}

void CCandidateFile::Held(Owner owner, LONG ownerId, ChangeSink& changes) {
  // The lambda captures a bare this, so the object must live until the sink has run it.
  changes.Apply([this, owner, ownerId] {
    id_ = ownerId;
    heldFor_ = std::make_pair(owner, ownerId);
  });
}

void CCandidateFile::AddTo(CandidateBatch& batch) {
  if (BodySize() == 0) return;
  batch.fileName = fileName_;
  batch.fileBody = fileBody_;
}

void CCandidateFile::Stored(const CandidateBatch&, ChildOwner owner, LONG ownerId, ChangeSink& changes) {
  // Repeats the test of AddTo, so the body must not change between the two calls.
  if (BodySize() > 0) Held(owner, ownerId, changes);
}

void CCandidateFile::SaveWith(IBase* base, ChildOwner owner, LONG ownerId, ChangeSink& changes) {
  DbMethod db(base);
  Store(db, owner, ownerId, changes);
}

HRESULT CCandidateFile::Update(LONG lCandidate) {
  return RunFlowMethod(kProgId, "CCandidateFile::Update()", [&] {
    // Tested before DbMethod is built, so an empty file needs none.
    if (BodySize() == 0) return;
    DbMethod db(kSourceFile, __LINE__);
    ChangeSink changes(ChangeSink::Mode::Immediate);
    Store(db, Owner::Candidate, lCandidate, changes);
  });
}

HRESULT CCandidateFile::UpdateInbox(LONG lInboxID) {
  return RunFlowMethod(kProgId, "CCandidateFile::UpdateInbox()", [&] {
    if (BodySize() == 0) return;
    DbMethod db(kSourceFile, __LINE__);
    ChangeSink changes(ChangeSink::Mode::Immediate);
    Store(db, Owner::Inbox, lInboxID, changes);
  });
}

// A held body is handed out only for the owner it belongs to; for another
// owner the stored file is read (or none, when that owner has no file).
HRESULT CCandidateFile::Read(Owner owner, LONG ownerId, const char* method) {
  return RunFlowMethod(kProgId, method, [&] {
    // The kind of owner is compared along with the id: a body held for candidate 7 does not answer
    // a read for inbox entry 7.
    if (!fileBody_.IsEmpty() && heldFor_ == std::make_pair(owner, ownerId)) return;
    DbMethod db(kSourceFile, __LINE__);
    auto in = db.NewInput();
    fill_.AddLongValue(in.Get(), ownerId, owner == Owner::Candidate ? "lCandidateID" : "lInboxID", CFillBase::kInput);
    RowReader rows = db.Rows(owner == Owner::Candidate ? "msp_CandidateFile_S" : "msp_InboxFile_S", in.Get());
    if (!rows.HasRow()) {
      fileName_ = Bstr();
      fileBody_.Clear();
      heldFor_.reset();
      return;
    }
    type_.GetValFieldNotNull("FileName", rows.get(), &fileName_);
    type_.GetBinaryValField("FileBody", rows.get(), &fileBody_);
    heldFor_ = std::make_pair(owner, ownerId);
  });
}

HRESULT CCandidateFile::ReadCandidateFile(LONG lCandidateId) {
  return Read(Owner::Candidate, lCandidateId, "CCandidateFile::ReadCandidateFile()");
}

HRESULT CCandidateFile::ReadInboxFile(LONG lInboxID) {
  return Read(Owner::Inbox, lInboxID, "CCandidateFile::ReadInboxFile()");
}
