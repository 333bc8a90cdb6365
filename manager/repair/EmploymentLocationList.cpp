/*
 * Feeds the shared code list with the work status names; a single lookup builds a temporary list.
 */
#include "manager/repair/EmploymentLocationList.h"

#include "manager/controls/ClientFormats.h"

CEmploymentLocationList::CEmploymentLocationList() : CLocationCodeList(&GetEmploymentLocationName) {}

std::string GetWorkStatusName(long code) { return CEmploymentLocationList().GetName(code); }
