// The rate text of a resume as the candidate's salary; the display name of
// a mailed resume's sender.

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

// The From text as the mail component gives it: the name in double quotes
// before the address in angle brackets, or the bare address.
TEST(ParsedResumeTest, SenderDisplayNameIsTheQuotedNameBeforeTheAddress) {
  struct Case {
    const char* from;
    const char* name;
  };
  const Case cases[] = {
      {"\"DeShawn Williams\" <deshawn@example.com>", "DeShawn Williams"},
      {"\"Williams, DeShawn\" <deshawn@example.com>", "Williams, DeShawn"},
      {"\"Ann \"Nan\" Lee\" <ann@example.com>", "Ann \"Nan\" Lee"},
      {"deshawn@example.com", ""},
      {"", ""},
      {" ", ""},
      {"\"cut at its bound", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(SenderDisplayName(c.from), c.name) << c.from;
}

}  // namespace
