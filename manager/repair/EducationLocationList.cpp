/*
 * Feeds the shared code list with the education names; a single lookup builds a temporary list.
 */
#include "manager/repair/EducationLocationList.h"

#include "manager/controls/ClientFormats.h"

CEducationLocationList::CEducationLocationList() : CLocationCodeList(&GetEducationLocationName) {}

std::string GetEducationTypeName(long code) { return CEducationLocationList().GetName(code); }
