#pragma once
// CEmploymentLocationList: where a candidate gained work experience, or the
// work authorisation held, by code: "Unknown" 0, "US Experience" 1,
// "Foreign" 2, "US/Foreign" 3, "US citizen" 4, "Permanent resident" 5, "H-1" 6.

#include <string>

#include "manager/repair/LocationCodeList.h"

class CEmploymentLocationList : public CLocationCodeList {
 public:
  CEmploymentLocationList();
};

// The name of a work-status code; "" outside 0..6.
std::string GetWorkStatusName(long code);
