#include "manager/repair/EmploymentLocationList.h"

#include "manager/shell/ClientFormats.h"

CEmploymentLocationList::CEmploymentLocationList() : CLocationCodeList(&GetEmploymentLocationName) {}

std::string GetWorkStatusName(long code) { return CEmploymentLocationList().GetName(code); }
