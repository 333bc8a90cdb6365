#pragma once
// CTitles (TitlesObj): the job titles of one industry with their synonyms.

#include "flow/lookup/LookupCollection.h"
#include "flow/lookup/Title.h"
#include "flow/lookup/TitleSynonym.h"

class CTitles : public LookupCollection<CTitles, ITitles> {
 public:
  using Record = CTitle;
  using Synonym = CTitleSynonym;
  static constexpr const char* kProgId = "NLFlow.Titles.1";
  static constexpr const char* kSourceFile = "Titles";
  static constexpr SaveProcedures kProcedures{"msp_DTitle", "msp_IUTitle"};
  static constexpr auto kSynonyms = &ITitle::get_TitleSynonyms;
  static constexpr const char* kSynonymsCall = "m_pITitleSynonyms->Update()";

  // The titles of industry lParent; each carries that industry.
  HRESULT Init(LONG lParent) override;

  void AddOwnFields(IDbases* in, ITitle& title);
};
