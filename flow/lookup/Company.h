#pragma once
// CCompany (CompanyObj): a company name of one industry, with its synonyms.

#include "flow/lookup/CompanySynonyms.h"
#include "flow/lookup/LookupRecord.h"

class CCompany : public LookupRecord<CCompany, ICompany, CCompanySynonyms> {
 public:
  static constexpr const char* kProgId = "NLFlow.Company.1";

  HRESULT get_CompanySynonyms(IDispatch** value) override { return GetSynonyms(value); }
  KV_IMPLEMENT_PROPERTY(LONG, IndustryId, industryId_)

 private:
  LONG industryId_ = 0;
};
