#pragma once
// CCandidateFile (CandidateFileObj): one stored file, the resume file of a
// candidate or the message file of an inbox entry.

#include <optional>

#include "common/RecordBase.h"
#include "flow/CandidateInterfaces.h"
#include "flow/ChildSave.h"
#include "flow/FillBase.h"
#include "flow/Type.h"

class DbMethod;

class CCandidateFile : public ComObjectRoot,
                       public RecordBase<ICandidateFile>,
                       public IChildSave,
                       public IChildBatch,
                       public SupportErrorInfoFor<ICandidateFile> {
 public:
  using Interfaces = InterfaceList<ICandidateFile, IChildSave, IChildBatch, ISupportErrorInfo>;
  static constexpr const char* kProgId = "NLFlow.CandidateFile.1";

  KV_IMPLEMENT_BSTR_PROPERTY(FileName, fileName_)
  KV_IMPLEMENT_BSTR_GET_STORED(FileNameA, fileName_)
  HRESULT get_FileBody(Variant* value) override;
  HRESULT put_FileBody(const Variant& value) override;
  HRESULT Update(LONG lCandidate) override;
  HRESULT ReadCandidateFile(LONG lCandidateId) override;
  HRESULT UpdateInbox(LONG lInboxID) override;
  HRESULT ReadInboxFile(LONG lInboxID) override;

  // Stores the file under its owner on the owner's own connection.
  void SaveWith(IBase* base, ChildOwner owner, LONG ownerId, ChangeSink& changes) override;
  // The file in its owner's one call.
  void AddTo(CandidateBatch& batch) override;
  void Stored(const CandidateBatch& batch, ChildOwner owner, LONG ownerId, ChangeSink& changes) override;

 private:
  using Owner = ChildOwner;
  // Stores the body under its owner; nothing when there is no body.
  void Store(DbMethod& db, Owner owner, LONG ownerId, ChangeSink& changes);
  // The object holds the body it stored under its owner.
  void Held(Owner owner, LONG ownerId, ChangeSink& changes);
  [[nodiscard]] HRESULT Read(Owner owner, LONG ownerId, const char* method);
  std::size_t BodySize() const;

  Bstr fileName_;
  Variant fileBody_;
  // The owner the held body was read from or stored under; a body put by a
  // caller belongs to no stored owner yet.
  std::optional<std::pair<Owner, LONG>> heldFor_;
  IType type_;
  CFillBase fill_;
};
