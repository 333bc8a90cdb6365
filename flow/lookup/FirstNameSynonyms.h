/*
 * Applies the shared synonym collection to first names, differing from its siblings only in types,
 * texts and procedures.
 */
#pragma once
// CFirstNameSynonyms (FirstNameSynonymsObj): the synonyms of one first name.

#include "flow/lookup/SynonymCollection.h"

class CFirstNameSynonyms : public SynonymCollection<CFirstNameSynonyms, IFirstNameSynonyms, IFirstNameSynonym> {
 public:
  // The part between the dots, less its last letter, gives the record interface name
  // "IID_IFirstNameSynonym".
  static constexpr const char* kProgId = "NLFlow.FirstNameSynonyms.1";
  static constexpr const char* kSourceFile = "FirstNameSynonyms";
  static constexpr const char* kUpdateMethod = "CFirstNameSynonyms::Update()";
  static constexpr SaveProcedures kProcedures{"msp_DFirstNameSynonym", "msp_IUFirstNameSynonym"};
};
