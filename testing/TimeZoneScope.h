#pragma once
// Puts the process in another time zone (TZ) and back when the object goes;
// the C library reads the zone again at both ends.

#include <optional>
#include <string>

#include "testing/EnvironmentScope.h"

class TimeZoneScope {
 public:
  // `zone` as TZ takes it: "XST-9:30", "America/New_York".
  explicit TimeZoneScope(const std::string& zone);
  ~TimeZoneScope();
  TimeZoneScope(const TimeZoneScope&) = delete;
  TimeZoneScope& operator=(const TimeZoneScope&) = delete;

 private:
  std::optional<EnvironmentScope> variable_;
};
