#pragma once
// CCompanys (CompanysObj): the companies of one industry with their synonyms.

#include "flow/lookup/Company.h"
#include "flow/lookup/CompanySynonym.h"
#include "flow/lookup/LookupCollection.h"

class CCompanys : public LookupCollection<CCompanys, ICompanys> {
 public:
  using Record = CCompany;
  using Synonym = CCompanySynonym;
  static constexpr const char* kProgId = "NLFlow.Companys.1";
  static constexpr const char* kSourceFile = "Companys";
  static constexpr SaveProcedures kProcedures{"msp_DCompany", "msp_IUCompany"};
  static constexpr auto kSynonyms = &ICompany::get_CompanySynonyms;
  static constexpr const char* kSynonymsCall = "m_pICompanySynonyms->Update()";

  // The companies of industry lIndustry; each carries that industry.
  HRESULT Init(LONG lIndustry) override;

  void AddOwnFields(IDbases* in, ICompany& company);
};
