#pragma once
// CEducation (EducationObj): an education level with its rank Level (a
// higher rank is a higher degree) and its synonyms.

#include "flow/lookup/EduSynonyms.h"
#include "flow/lookup/LookupRecord.h"

class CEducation : public LookupRecord<CEducation, IEducation, CEduSynonyms> {
 public:
  static constexpr const char* kProgId = "NLFlow.Education.1";

  HRESULT get_EduSynonyms(IDispatch** value) override { return GetSynonyms(value); }
  KV_IMPLEMENT_PROPERTY(LONG, Level, level_)

 private:
  LONG level_ = 0;
};
