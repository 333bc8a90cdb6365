#pragma once
// CTitle (TitleObj): a job title of one industry (0 until set), with its
// synonyms.

#include "flow/lookup/LookupRecord.h"
#include "flow/lookup/TitleSynonyms.h"

class CTitle : public LookupRecord<CTitle, ITitle, CTitleSynonyms> {
 public:
  static constexpr const char* kProgId = "NLFlow.Title.1";

  KV_IMPLEMENT_PROPERTY(LONG, IndustryId, industryId_)
  HRESULT get_TitleSynonyms(IDispatch** value) override { return GetSynonyms(value); }

 private:
  LONG industryId_ = 0;
};
