/*
 * Fixes the exact texts and numbers the client's forms show: trimmed strings, dates, amounts,
 * durations, joined names, location names and error messages. The tests call free functions with
 * literal input and share no state. The two duration functions undo each other for whole months,
 * and FormatAmount turns their result into the text on the form, so a change to one of the three
 * has to be checked against the others.
 */
#include <gtest/gtest.h>

#include <regex>

#include "com/Bstr.h"
#include "com/OleDate.h"
#include "manager/controls/ClientHelpers.h"

namespace {

// The result is dereferenced at once, so only dates that exist may be passed.
DATE Date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return *DateFromParts(year, month, day, hour, minute, second);
}

TEST(ClientFormatsTest, TrimsWhiteSpaceAtBothEndsOnly) {
  EXPECT_EQ(TrimString("  \t John Smith \r\n"), "John Smith");
  EXPECT_EQ(TrimString("a  b"), "a  b");
  EXPECT_EQ(TrimString(" \v\f "), "");
  EXPECT_EQ(TrimString(""), "");
}

TEST(ClientFormatsTest, ShortDateIsMonthDayAndFourDigitYear) {
  EXPECT_EQ(FormatShortDate(Date(1999, 12, 31)), "12.31.1999");
  // An OLE date keeps the time as a fraction of the day; one second before midnight must not round
  // up to the 2nd.
  EXPECT_EQ(FormatShortDate(Date(2011, 4, 1, 23, 59, 59)), "04.01.2011");
}

TEST(ClientFormatsTest, LongDatesUseEnglishNames) {
  // 1 April 2011 was a Friday; 29 February 2004 a Sunday.
  EXPECT_EQ(FormatLongDateTime(Date(2011, 4, 1, 14, 5, 9)), "Friday, April 01, 2011 - 14:05:09");
  EXPECT_EQ(FormatLongDateTime(Date(2004, 2, 29)), "Sunday, February 29, 2004 - 00:00:00");
  // The pattern follows strftime: literal blanks are kept and %% gives one percent sign.
  EXPECT_EQ(FormatEnglishDate(Date(2010, 9, 7, 8, 0, 1), "%B %d, %Y %H:%M:%S"), "September 07, 2010 08:00:01");
  EXPECT_EQ(FormatEnglishDate(Date(2010, 9, 7), "%A, %B %d, %Y  %H:%M:%S 100%%"),
            "Tuesday, September 07, 2010  00:00:00 100%");
}

TEST(ClientFormatsTest, NowTextNamesTheMonthInEnglish) {
  // The current time has no fixed text to compare with, so only its shape is checked; regex_match
  // requires the whole text to fit.
  std::regex shape(
      "(January|February|March|April|May|June|July|August|September|October|November|December) "
      "[0-3][0-9], [0-9]{4} [0-2][0-9]:[0-5][0-9]:[0-5][0-9]");
  std::string now = GetNowText();
  EXPECT_TRUE(std::regex_match(now, shape)) << now;
}

TEST(ClientFormatsTest, AmountsHaveTwoDecimals) {
  // 2.675 has no exact binary form and is stored slightly lower, hence 2.67. -0.125 is exact, and
  // the tie goes to the even digit, hence -0.12.
  struct Case {
    double value;
    const char* text;
  } cases[] = {{0, "0.00"}, {1234.5, "1234.50"}, {2.675, "2.67"}, {-0.125, "-0.12"}, {99.999, "100.00"}};
  for (const auto& c : cases) EXPECT_EQ(FormatAmount(c.value), c.text) << c.value;
}

// The result is whole years plus months as hundredths, so 2.5 becomes 2 + 0.06. Months are
// rounded, and twelve of them carry into the years: for 3.99, 0.99 * 12 = 11.88 rounds to 12 and
// gives 4.00, not 3.12.
TEST(ClientFormatsTest, YearsBecomeYearsAndTheNearestMonth) {
  struct Case {
    double years;
    double expected;
    const char* label;
  } cases[] = {
      {2.5, 2.06, "half a year is 6 months"},
      {1.0 + 1.0 / 3.0, 1.04, "a third of a year is 4 months, though 3.999... in binary"},
      {1.0 / 3.0, 0.04, "a third alone"},
      {2.0 / 3.0, 0.08, "two thirds are 8 months"},
      {3.99, 4.00, "11.88 months round to a whole year"},
      {0.999, 1.00, "11.988 months round to a whole year"},
      {5, 5.00, "whole years stay"},
      {0, 0.00, "nothing"},
      {1.0 / 12.0, 0.01, "one month"},
      {0.04, 0.00, "0.48 month rounds down"},
      {0.05, 0.01, "0.6 month rounds up"},
      {10.9, 10.11, "10.8 months round to 11"},
      {-2.5, -2.06, "negative values mirror"},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(YearsToYearsMonths(c.years), c.expected) << c.label;
  // What the forms show of it.
  EXPECT_EQ(FormatAmount(YearsToYearsMonths(1.0 + 1.0 / 3.0)), "1.04");
  EXPECT_EQ(FormatAmount(YearsToYearsMonths(3.99)), "4.00");
}

// What the repair form reads back: the hundredths are months.
TEST(ClientFormatsTest, YearsMonthsBackToYears) {
  // Traced for 12.06: 12 years and 6 months are 12 + 6 / 12 = 12.5.
  const struct {
    double yearsMonths;
    double years;
  } cases[] = {{12.06, 12.5}, {10.05, 10.0 + 5.0 / 12.0}, {0.0, 0.0},
               {3.0, 3.0},    {1.04, 1.0 + 1.0 / 3.0},    {0.11, 11.0 / 12.0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(YearsMonthsToYears(c.yearsMonths), c.years) << c.yearsMonths;
  // Shown and read back, a stored value keeps its months.
  EXPECT_EQ(FormatAmount(YearsToYearsMonths(YearsMonthsToYears(10.05))), "10.05");
}

TEST(ClientFormatsTest, JoinWithCommaLeavesOutEmptyParts) {
  struct Case {
    const char* first;
    const char* second;
    const char* joined;
  } cases[] = {{"Boston", "MA", "Boston, MA"}, {"", "MA", "MA"}, {"Boston", "", "Boston"}, {"", "", ""}};
  for (const auto& c : cases) EXPECT_EQ(JoinWithComma(c.first, c.second), c.joined);
  // A null Bstr counts as an empty part, so no comma trails.
  EXPECT_EQ(JoinWithComma(Bstr("Smith"), Bstr::Null()), "Smith");
}

TEST(ClientFormatsTest, RequiredLabelsAreIndependentValues) {
  // Both results are held at once; if they shared one buffer, the second call would turn the first
  // into "Skill *:".
  std::string name = FormatRequiredLabel("Name");
  std::string skill = FormatRequiredLabel("Skill");
  EXPECT_EQ(name, "Name *:");
  EXPECT_EQ(skill, "Skill *:");
}

TEST(ClientFormatsTest, LocationCodesHaveNamesInsideTheirRangeOnly) {
  const char* education[] = {"Unknown", "US Education", "Foreign Education", "US/Foreign"};
  const char* employment[] = {"Unknown",    "US Experience",      "Foreign", "US/Foreign",
                              "US citizen", "Permanent resident", "H-1"};
  // The code is the index of the name, and the two lists differ for the same code: 2 is "Foreign
  // Education" in one and "Foreign" in the other.
  for (int code = 0; code < 4; ++code) EXPECT_EQ(GetEducationLocationName(code), education[code]);
  for (int code = 0; code < 7; ++code) EXPECT_EQ(GetEmploymentLocationName(code), employment[code]);
  // 4 is the first code past the education names, though still valid for employment, whose range
  // ends at 6. Codes outside a range give an empty text.
  for (int code : {-1, 4, 100}) EXPECT_EQ(GetEducationLocationName(code), "") << code;
  for (int code : {-1, 7, 100}) EXPECT_EQ(GetEmploymentLocationName(code), "") << code;
}

TEST(ClientFormatsTest, ComErrorTextShowsTheCodeInLowerCaseHex) {
  // The cast is needed because 0x80004005 does not fit a signed 32-bit HRESULT as a positive
  // number. Short codes are padded to eight digits, as 00001abc below shows.
  EXPECT_EQ(FormatComErrorText(static_cast<HRESULT>(0x80004005), "NLFlow.Projects", "Login failed"),
            "Code = 80004005. Source = NLFlow.Projects.\r\nDescription = Login failed");
  EXPECT_EQ(FormatComErrorText(0x1abc, "", ""), "Code = 00001abc. Source = .\r\nDescription = ");
  // Long enough to show that the description is not cut to a fixed length.
  std::string longDescription(5000, 'x');
  EXPECT_EQ(FormatComErrorText(E_FAIL, "s", longDescription).size(),
            std::string("Code = 80004005. Source = s.\r\nDescription = ").size() + 5000);
}

TEST(ClientFormatsTest, MissingMailSettingsNameTheSmtpConfiguration) {
  // The blank after the last full stop is part of the expected text.
  EXPECT_EQ(MailSettingsMissingText(),
            "To send E-Mails you should specify Outgoing mail (SMTP) configuration.\nRun Option->Setup menu items. ");
}

}  // namespace
