/*
 * Changes TZ first, then calls tzset, on entry and exit.
 */
#include "TimeZoneScope.h"

#include <time.h>

TimeZoneScope::TimeZoneScope(const std::string& zone) {
  variable_.emplace("TZ", zone);
  ::tzset();
}

TimeZoneScope::~TimeZoneScope() {
  variable_.reset();
  ::tzset();
}
