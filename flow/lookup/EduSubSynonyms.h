/*
 * Gives the shared synonym collection the types, texts and procedures for education subjects;
 * loading and saving logic stays in the base.
 */
#pragma once
// CEduSubSynonyms (EduSubSynonymsObj): the synonyms of one education subject.

#include "flow/lookup/SynonymCollection.h"

class CEduSubSynonyms : public SynonymCollection<CEduSubSynonyms, IEduSubSynonyms, IEduSubSynonym> {
 public:
  static constexpr const char* kProgId = "NLFlow.EduSubSynonyms.1";
  static constexpr const char* kSourceFile = "EduSubSynonyms";
  static constexpr const char* kUpdateMethod = "CEduSubSynonyms::Update()";
  // Deletion comes first and insert-or-update second, as in the other collections.
  static constexpr SaveProcedures kProcedures{"msp_DEducationSubjectSynonym", "msp_IUEduSubjectSynonym"};
};
