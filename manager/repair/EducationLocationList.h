#pragma once
// CEducationLocationList: where a candidate was educated, by code:
// "Unknown" 0, "US Education" 1, "Foreign Education" 2, "US/Foreign" 3.

#include <string>

#include "manager/repair/LocationCodeList.h"

class CEducationLocationList : public CLocationCodeList {
 public:
  CEducationLocationList();
};

// The name of an education location code; "" outside 0..3.
std::string GetEducationTypeName(long code);
