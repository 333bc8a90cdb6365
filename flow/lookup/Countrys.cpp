/*
 * Loads the countries without a filter and supplies the name as a country's only own save field.
 */
#include "flow/lookup/Countrys.h"

HRESULT CCountrys::Init() { return LoadTable("CCountrys::Init()", "msp_SCountry"); }

void CCountrys::AddOwnFields(IDbases* in, ICountry& country) {
  fill_.AddBSTRValue(in, StoredName(country), "Name", CFillBase::kInput);
}
