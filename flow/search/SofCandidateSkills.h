#pragma once
// CSofCandidateSkills (SofCandidateSkillsObj): the skills of a saved search;
// also the skill criteria the candidate search takes.

#include "flow/search/SofList.h"

class CSofCandidateSkills : public ComObjectRoot, public SofList<ISofCandidateSkills, ISofCandidateSkill> {
 public:
  using Interfaces = InterfaceList<ISofCandidateSkills, IChildSave, ISupportErrorInfo>;

  CSofCandidateSkills();

  HRESULT ClearAll() override;

 protected:
  ComPtr<ISofCandidateSkill> ReadRecord(ado::IRecordset* row) override;
  void AddFields(IDbases* in, ISofCandidateSkill& record) override;
};
