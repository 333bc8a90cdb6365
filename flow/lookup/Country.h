#pragma once
// CCountry (CountryObj): a country name with its synonyms. Its synonym list
// can be replaced by another object; it answers no ISupportErrorInfo.

#include "flow/lookup/CountrySynonyms.h"
#include "flow/lookup/LookupRecord.h"

class CCountry : public LookupRecord<CCountry, ICountry, CCountrySynonyms, false> {
 public:
  static constexpr const char* kProgId = "NLFlow.Country.1";

  HRESULT get_CountrySynonyms(IDispatch** value) override { return GetSynonyms(value); }
  // Holds the given object's ICountrySynonyms from now on; an object without
  // it leaves the country with no synonym list.
  HRESULT putref_CountrySynonyms(IDispatch* synonyms) override {
    synonyms_ = QueryTo<ICountrySynonyms>(synonyms);
    return S_OK;
  }
};
