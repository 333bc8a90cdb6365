/*
 * Loads the companies of one industry through the shared table load and supplies the fields a
 * company's save needs.
 */
#include "flow/lookup/Companys.h"

HRESULT CCompanys::Init(LONG lIndustry) { return LoadTable("CCompanys::Init()", "msp_SCompany", lIndustry); }

void CCompanys::AddOwnFields(IDbases* in, ICompany& company) {
  // The industry is read from the record, not remembered from Init.
  fill_.AddLongValue(in, PropertyOf<LONG>(company, &ICompany::get_IndustryId), "Industry", CFillBase::kInput);
  fill_.AddBSTRValue(in, StoredName(company), "Name", CFillBase::kInput);
}
