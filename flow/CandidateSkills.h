#pragma once
// CCandidateSkills (CandidateSkillsObj): a candidate's skills, loaded and
// saved by the candidate's id.

#include <functional>

#include "common/CollectionBase.h"
#include "flow/CandidateInterfaces.h"
#include "flow/ChildSave.h"
#include "flow/FillBase.h"
#include "flow/RecordFlags.h"
#include "flow/Type.h"

class DbMethod;

class CCandidateSkills : public ComObjectRoot,
                         public CollectionBase<ICandidateSkills>,
                         public IChildSave,
                         public IChildBatch,
                         public SupportErrorInfoFor<ICandidateSkills> {
 public:
  using Interfaces = InterfaceList<ICandidateSkills, IChildSave, IChildBatch, ISupportErrorInfo>;
  static constexpr const char* kProgId = "NLFlow.CandidateSkills.1";

  HRESULT Update(LONG lCandidate) override;
  HRESULT Init(LONG lCandidate) override;
  HRESULT UpdateItem(LONG lCandidate, LONG lItem) override;

  void SaveWith(IBase* base, ChildOwner owner, LONG ownerId, ChangeSink& changes) override;
  void AddTo(CandidateBatch& batch) override;
  void Stored(const CandidateBatch& batch, LONG ownerId, ChangeSink& changes) override;

 private:
  // Saves every flagged skill.
  void SaveAll(DbMethod& db, LONG candidate, ChangeSink& changes);
  // Saves one skill: deleted when Del is set, else inserted or changed.
  void Save(DbMethod& db, ICandidateSkill& skill, LONG candidate, ChangeSink& changes);
  // Calls `each` for every skill a save sends, in order.
  void ForEachFlagged(const std::function<void(ICandidateSkill&, const RecordFlags&)>& each);

  IType type_;
  CFillBase fill_;
};
