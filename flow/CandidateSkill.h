/*
 * Keeps one skill's values in memory behind get and put properties; it reaches no database itself,
 * and the list class moves the values in and out through its column table.
 */
#pragma once
// CCandidateSkill (CandidateSkillObj): one skill a resume shows, with how long
// and how recently the candidate used it.

#include "common/RecordBase.h"
#include "flow/CandidateInterfaces.h"

class CCandidateSkill : public ComObjectRoot,
                        public RecordBase<ICandidateSkill>,
                        public SupportErrorInfoFor<ICandidateSkill> {
 public:
  using Interfaces = InterfaceList<ICandidateSkill, ISupportErrorInfo>;

  KV_IMPLEMENT_PROPERTY(LONG, CandidateId, candidateId_)
  KV_IMPLEMENT_BSTR_PROPERTY(Skill, skill_)
  KV_IMPLEMENT_PROPERTY(double, Years, years_)
  KV_IMPLEMENT_PROPERTY(SHORT, Used, used_)
  KV_IMPLEMENT_PROPERTY(SHORT, LastYear, lastYear_)
  KV_IMPLEMENT_BSTR_GET_STORED(SkillA, skill_)
  KV_IMPLEMENT_PROPERTY(LONG, Use, use_)
  KV_IMPLEMENT_PROPERTY(LONG, Upper, upper_)
  KV_IMPLEMENT_PROPERTY(LONG, Manual, manual_)

 private:
  LONG candidateId_ = 0;
  Bstr skill_;
  double years_ = 0.0;
  // Held as a short, but the skill columns send it to the save procedure as a real, as they do the
  // last year.
  SHORT used_ = 0;
  SHORT lastYear_ = 0;
  LONG use_ = 1;
  LONG upper_ = 0;
  LONG manual_ = 0;
};
