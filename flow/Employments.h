#pragma once
// CEmployments (EmploymentsObj): a candidate's employment periods, loaded and
// saved by the candidate's id.

#include <functional>

#include "common/CollectionBase.h"
#include "flow/CandidateInterfaces.h"
#include "flow/ChildSave.h"
#include "flow/FillBase.h"
#include "flow/RecordFlags.h"
#include "flow/Type.h"

class DbMethod;

class CEmployments : public ComObjectRoot,
                     public CollectionBase<IEmployments>,
                     public IChildSave,
                     public IChildBatch,
                     public SupportErrorInfoFor<IEmployments> {
 public:
  using Interfaces = InterfaceList<IEmployments, IChildSave, IChildBatch, ISupportErrorInfo>;
  static constexpr const char* kProgId = "NLFlow.Employments.1";

  HRESULT Update(LONG lCandidate) override;
  HRESULT Init(LONG lCandidate) override;

  void SaveWith(IBase* base, ChildOwner owner, LONG ownerId, ChangeSink& changes) override;
  void AddTo(CandidateBatch& batch) override;
  void Stored(const CandidateBatch& batch, LONG ownerId, ChangeSink& changes) override;

 private:
  void SaveAll(DbMethod& db, LONG candidate, ChangeSink& changes);
  void Save(DbMethod& db, IEmployment& period, LONG candidate, ChangeSink& changes);
  // Calls `each` for every period a save sends, in order.
  void ForEachFlagged(const std::function<void(IEmployment&, const RecordFlags&)>& each);

  IType type_;
  CFillBase fill_;
};
