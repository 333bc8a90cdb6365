// Local times as text, in a zone 9:30 hours east of UTC so that local time and
// UTC differ in the day, the hour and the minutes.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "common/LocalTime.h"
#include "testing/TimeZoneScope.h"

namespace {

TEST(LocalTime, FormatsTheLocalTimeOfAMoment) {
  TimeZoneScope zone("XST-9:30");
  constexpr std::time_t kMoment = 1'704'112'200;  // 2024-01-01 12:30:00 UTC
  struct Case {
    const char* format;
    std::string text;
  };
  const Case cases[] = {
      {"%Y%m%d_%H%M%S", "20240101_220000"},
      {"%m/%d/%Y %H:%M:%S", "01/01/2024 22:00:00"},
      {"KV%m%d%y.log", "KV010124.log"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(LocalTimeText(c.format, kMoment), c.text) << c.format;

  // A text longer than 127 bytes does not fit: nothing is returned.
  EXPECT_EQ(LocalTimeText(std::string(200, 'x').c_str(), kMoment), "");
  // Without a moment: now.
  EXPECT_EQ(LocalTimeText("%Y").size(), 4u);
}

}  // namespace
