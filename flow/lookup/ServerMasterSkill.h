#pragma once
// CServerMasterSkill (ServerMasterSkillObj): a master skill or synonym of
// the parser's list, or an entry of a search form's skill list. Select,
// Must, Exp and Last are kept for the caller only.

#include "flow/lookup/PlainRecord.h"

class CServerMasterSkill : public PlainRecord<IServerMasterSkill> {
 public:
  KV_IMPLEMENT_PROPERTY(LONG, GroupId, groupId_)
  KV_IMPLEMENT_PROPERTY(LONG, IndustryId, industryId_)
  KV_IMPLEMENT_PROPERTY(LONG, SubId, subId_)
  KV_IMPLEMENT_PROPERTY(LONG, Select, select_)
  KV_IMPLEMENT_PROPERTY(LONG, Must, must_)
  KV_IMPLEMENT_PROPERTY(double, Exp, exp_)
  KV_IMPLEMENT_PROPERTY(double, Last, last_)

 private:
  LONG groupId_ = 0;
  LONG industryId_ = 0;
  LONG subId_ = 0;
  LONG select_ = 0;
  LONG must_ = 0;
  double exp_ = 0.0;
  double last_ = 0.0;
};
