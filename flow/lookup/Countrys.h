#pragma once
// CCountrys (CountrysObj): the countries with their synonyms. A saved
// country's synonym list is saved with it, changed or not.

#include "flow/lookup/Country.h"
#include "flow/lookup/CountrySynonym.h"
#include "flow/lookup/LookupCollection.h"

class CCountrys : public LookupCollection<CCountrys, ICountrys> {
 public:
  using Record = CCountry;
  using Synonym = CCountrySynonym;
  static constexpr const char* kProgId = "NLFlow.Countrys.1";
  static constexpr const char* kSourceFile = "Countrys";
  static constexpr SaveProcedures kProcedures{"msp_DCountry", "msp_IUCountry"};
  static constexpr auto kSynonyms = &ICountry::get_CountrySynonyms;
  static constexpr const char* kSynonymsCall = "m_pICountrySynonyms->Update()";
  static constexpr bool kSynonymsFollowRecord = true;

  HRESULT Init() override;

  void AddOwnFields(IDbases* in, ICountry& country);
};
