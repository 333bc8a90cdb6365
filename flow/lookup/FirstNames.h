/*
 * Describes first names to the shared lookup collection, which takes the record types, procedures
 * and synonym getter from here and calls back AddOwnFields for the fields of a save.
 */
#pragma once
// CFirstNames (FirstNamesObj): the first names with their synonyms.

#include "flow/lookup/FirstName.h"
#include "flow/lookup/FirstNameSynonym.h"
#include "flow/lookup/LookupCollection.h"

class CFirstNames : public LookupCollection<CFirstNames, IFirstNames> {
 public:
  using Record = CFirstName;
  using Synonym = CFirstNameSynonym;
  static constexpr const char* kProgId = "NLFlow.FirstNames.1";
  static constexpr const char* kSourceFile = "FirstNames";
  static constexpr SaveProcedures kProcedures{"msp_DFirstName", "msp_IUFirstName"};
  // A pointer to the getter lets shared code reach a record's synonym list without knowing the
  // name of that property.
  static constexpr auto kSynonyms = &IFirstName::get_FirstNameSynonyms;
  static constexpr const char* kSynonymsCall = "m_pIFirstNameSynonyms->Update()";

  HRESULT Init() override;

  void AddOwnFields(IDbases* in, IFirstName& name);
};
