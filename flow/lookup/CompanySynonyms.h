/*
 * Binds the shared synonym collection to company synonyms through four constants; the class adds
 * no behaviour of its own.
 */
#pragma once
// CCompanySynonyms (CompanySynonymsObj): the synonyms of one company.

#include "flow/lookup/SynonymCollection.h"

class CCompanySynonyms : public SynonymCollection<CCompanySynonyms, ICompanySynonyms, ICompanySynonym> {
 public:
  static constexpr const char* kProgId = "NLFlow.CompanySynonyms.1";
  static constexpr const char* kSourceFile = "CompanySynonyms";
  static constexpr const char* kUpdateMethod = "CCompanySynonyms::Update";
  // Keep the order: the second name is the procedure that inserts or updates.
  static constexpr SaveProcedures kProcedures{"msp_DCompanySyn", "msp_IUCompanySynonym"};
};
