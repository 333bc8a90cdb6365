#pragma once
// CSofCandidateSkill (SofCandidateSkillObj): one skill of a saved search, with
// the years and recency asked for and whether it stands for a whole group.

#include "common/RecordBase.h"
#include "flow/SearchInterfaces.h"

class CSofCandidateSkill : public ComObjectRoot,
                           public RecordBase<ISofCandidateSkill>,
                           public SupportErrorInfoFor<ISofCandidateSkill> {
 public:
  using Interfaces = InterfaceList<ISofCandidateSkill, ISupportErrorInfo>;

  KV_IMPLEMENT_PROPERTY(double, Years, years_)
  KV_IMPLEMENT_PROPERTY(double, LastYear, lastYear_)
  KV_IMPLEMENT_PROPERTY(LONG, SkillId, skillId_)
  KV_IMPLEMENT_PROPERTY(LONG, Group, group_)
  KV_IMPLEMENT_PROPERTY(LONG, MustHave, mustHave_)

 private:
  double years_ = 0;
  double lastYear_ = 0;
  LONG skillId_ = 0;
  LONG group_ = 0;
  LONG mustHave_ = 0;
};
