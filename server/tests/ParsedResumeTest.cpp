// The rate text of a resume as the candidate's salary.

#include <gtest/gtest.h>

#include "parsedresume/ParsedResume.h"

namespace {

TEST(ParsedResumeTest, RateIsReadAsAWholeNumber) {
  struct Case {
    const char* rate;
    double salary;
  };
  const Case cases[] = {
      {"120000", 120000},
      {"  85000 per year", 85000},
      {"$120,000.00", 0},
      {"+45", 45},
      {"-3 days", -3},
      {"", 0},
      {"hourly", 0},
      {"95.50", 95},
      {"99999999999999", 2147483647},
  };
  for (const Case& c : cases) EXPECT_EQ(SalaryFromRate(c.rate), c.salary) << c.rate;
}

}  // namespace
