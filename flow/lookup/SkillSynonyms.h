/*
 * Supplies the names and procedures that the shared synonym collection needs to save a skill's
 * synonyms.
 */
#pragma once
// CSkillSynonyms (SkillSynonymsObj): the synonyms of one master skill.

#include "flow/lookup/SynonymCollection.h"

class CSkillSynonyms : public SynonymCollection<CSkillSynonyms, ISkillSynonyms, ISkillSynonym> {
 public:
  static constexpr const char* kProgId = "NLFlow.SkillSynonyms.1";
  static constexpr const char* kSourceFile = "SkillSynonyms";
  static constexpr const char* kUpdateMethod = "CSkillSynonyms::Update()";
  // The delete procedure stands first, the insert-or-update one second.
  static constexpr SaveProcedures kProcedures{"msp_DSkillSyn", "msp_IUSkillSynonym"};
};
