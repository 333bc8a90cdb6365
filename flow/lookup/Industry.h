#pragma once
// CIndustry (IndustryObj): an industry by which companies, job titles and
// master skills are grouped; Status 1 (the start) when it takes part in
// resume parsing. It answers no ISupportErrorInfo.

#include "flow/lookup/PlainRecord.h"

class CIndustry : public PlainRecord<IIndustry, false> {
 public:
  KV_IMPLEMENT_PROPERTY(LONG, Status, status_)

 private:
  LONG status_ = 1;
};
