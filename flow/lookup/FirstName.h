#pragma once
// CFirstName (FirstNameObj): a given name with its synonyms (further forms
// of the same name).

#include "flow/lookup/FirstNameSynonyms.h"
#include "flow/lookup/LookupRecord.h"

class CFirstName : public LookupRecord<CFirstName, IFirstName, CFirstNameSynonyms> {
 public:
  static constexpr const char* kProgId = "NLFlow.FirstName.1";

  HRESULT get_FirstNameSynonyms(IDispatch** value) override { return GetSynonyms(value); }
};
