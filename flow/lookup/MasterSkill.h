#pragma once
// CMasterSkill (MasterSkillObj): a skill of one industry with its synonyms.
// A skill group is a master skill whose GroupId is its own Id; a member of a
// group carries the group's Id in GroupId, a skill of no group 0. Group is 1
// on a loaded group entry and 0 otherwise; nothing else reads it.

#include "flow/lookup/LookupRecord.h"
#include "flow/lookup/SkillSynonyms.h"

class CMasterSkill : public LookupRecord<CMasterSkill, IMasterSkill, CSkillSynonyms> {
 public:
  static constexpr const char* kProgId = "NLFlow.MasterSkill.1";

  KV_IMPLEMENT_PROPERTY(LONG, GroupId, groupId_)
  KV_IMPLEMENT_PROPERTY(LONG, IndustryId, industryId_)
  HRESULT get_SkillSynonyms(IDispatch** value) override { return GetSynonyms(value); }
  KV_IMPLEMENT_PROPERTY(LONG, Group, group_)

 private:
  LONG groupId_ = 0;
  LONG industryId_ = 0;
  LONG group_ = 0;
};
