#pragma once
// CEduSubject (EduSubjectObj): an education subject (field of study) with
// its synonyms.

#include "flow/lookup/EduSubSynonyms.h"
#include "flow/lookup/LookupRecord.h"

class CEduSubject : public LookupRecord<CEduSubject, IEduSubject, CEduSubSynonyms> {
 public:
  static constexpr const char* kProgId = "NLFlow.EduSubject.1";

  HRESULT get_EduSubSynonyms(IDispatch** value) override { return GetSynonyms(value); }
};
