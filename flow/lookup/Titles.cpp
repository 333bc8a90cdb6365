/*
 * Loads titles by industry through LoadTable and supplies the fields specific to a title's save.
 */
#include "flow/lookup/Titles.h"

HRESULT CTitles::Init(LONG lParent) { return LoadTable("CTitles::Init()", "msp_STitle", lParent); }

void CTitles::AddOwnFields(IDbases* in, ITitle& title) {
  fill_.AddLongValue(in, PropertyOf<LONG>(title, &ITitle::get_IndustryId), "Industry", CFillBase::kInput);
  fill_.AddBSTRValue(in, StoredName(title), "Name", CFillBase::kInput);
}
