/*
 * Fits the shared synonym collection to country synonyms by naming its types and texts, with no
 * code of its own.
 */
#pragma once
// CCountrySynonyms (CountrySynonymsObj): the synonyms of one country.

#include "flow/lookup/SynonymCollection.h"

class CCountrySynonyms : public SynonymCollection<CCountrySynonyms, ICountrySynonyms, ICountrySynonym> {
 public:
  // RecordInterfaceName would turn this into "IID_ICountrySynonym", so the plural "s" matters.
  static constexpr const char* kProgId = "NLFlow.CountrySynonyms.1";
  static constexpr const char* kSourceFile = "CountrySynonyms";
  static constexpr const char* kUpdateMethod = "CCountrySynonyms::Update()";
  static constexpr SaveProcedures kProcedures{"msp_DCountrySyn", "msp_IUCountrySynonym"};
};
