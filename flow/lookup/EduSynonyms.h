/*
 * Ties the shared synonym collection to education levels; everything specific to them is in the
 * template arguments and constants.
 */
#pragma once
// CEduSynonyms (EduSynonymsObj): the synonyms of one education level.

#include "flow/lookup/SynonymCollection.h"

class CEduSynonyms : public SynonymCollection<CEduSynonyms, IEduSynonyms, IEduSynonym> {
 public:
  static constexpr const char* kProgId = "NLFlow.EduSynonyms.1";
  static constexpr const char* kSourceFile = "EduSynonyms";
  // A plain text that must be changed by hand if the class is renamed.
  static constexpr const char* kUpdateMethod = "CEduSynonyms::Update()";
  static constexpr SaveProcedures kProcedures{"msp_DEducationSyn", "msp_IUEduSynonym"};
};
