/*
 * Supplies the names and procedures that the shared synonym collection needs to save a job title's
 * synonyms.
 */
#pragma once
// CTitleSynonyms (TitleSynonymsObj): the synonyms of one job title.

#include "flow/lookup/SynonymCollection.h"

class CTitleSynonyms : public SynonymCollection<CTitleSynonyms, ITitleSynonyms, ITitleSynonym> {
 public:
  static constexpr const char* kProgId = "NLFlow.TitleSynonyms.1";
  static constexpr const char* kSourceFile = "TitleSynonyms";
  static constexpr const char* kUpdateMethod = "CTitleSynonyms::Update()";
  // The delete procedure stands first, the insert-or-update one second.
  static constexpr SaveProcedures kProcedures{"msp_DTitleSyn", "msp_IUTitleSynonym"};
};
