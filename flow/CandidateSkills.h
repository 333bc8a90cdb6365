#pragma once
// CCandidateSkills (CandidateSkillsObj): a candidate's skills, loaded and
// saved by the candidate's id.

#include "flow/CandidateChildList.h"
#include "flow/CandidateSkill.h"

class CCandidateSkills : public ComObjectRoot,
                         public CandidateChildList<ICandidateSkills, ICandidateSkill, CCandidateSkill> {
 public:
  using Interfaces = InterfaceList<ICandidateSkills, IChildSave, IChildBatch, ISupportErrorInfo>;
  static constexpr const char* kProgId = "NLFlow.CandidateSkills.1";

  CCandidateSkills();

  HRESULT UpdateItem(LONG lCandidate, LONG lItem) override;
};
