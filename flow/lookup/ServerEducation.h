#pragma once
// CServerEducation (ServerEducationObj): an education level or synonym of
// the parser's list, with the level's rank.

#include "flow/lookup/PlainRecord.h"

class CServerEducation : public SubIdRecord<IServerEducation> {
 public:
  KV_IMPLEMENT_PROPERTY(LONG, Level, level_)

 private:
  LONG level_ = 0;
};
