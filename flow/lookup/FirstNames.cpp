/*
 * Loads the first names without a filter and supplies the name as their only own save field.
 */
#include "flow/lookup/FirstNames.h"

HRESULT CFirstNames::Init() { return LoadTable("CFirstNames::Init()", "msp_SFirstName"); }

void CFirstNames::AddOwnFields(IDbases* in, IFirstName& name) {
  fill_.AddBSTRValue(in, StoredName(name), "Name", CFillBase::kInput);
}
