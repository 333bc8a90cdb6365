#pragma once
// CEducations (EducationsObj): the education levels with their synonyms.

#include "flow/lookup/EduSynonym.h"
#include "flow/lookup/Education.h"
#include "flow/lookup/LookupCollection.h"

class CEducations : public LookupCollection<CEducations, IEducations> {
 public:
  using Record = CEducation;
  using Synonym = CEduSynonym;
  static constexpr const char* kProgId = "NLFlow.Educations.1";
  static constexpr const char* kSourceFile = "Educations";
  static constexpr SaveProcedures kProcedures{"msp_DEducation", "msp_IUEducation"};
  static constexpr auto kSynonyms = &IEducation::get_EduSynonyms;
  static constexpr const char* kSynonymsCall = "m_pIEduSynonyms->Update()";

  HRESULT Init() override;
  // In memory: one more than the greatest Level of the levels held (deleted
  // ones included), never below 0.
  HRESULT GetFreeLevel(LONG* lLevel) override;

  void ReadOwnColumns(ado::IRecordset* row, IEducation& level);
  void AddOwnFields(IDbases* in, IEducation& level);
};
