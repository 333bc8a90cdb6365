/*
 * Checks Decimal through its text form: parsing and formatting, rounding to a 64-bit integer, and
 * comparison of values with different numbers of decimals. Parse returns an optional, which is
 * empty for text it refuses.
 */
#include <gtest/gtest.h>

#include "com/Decimal.h"

namespace {

TEST(Decimal, ParsesAndFormats) {
  struct Case {
    const char* text;
    const char* formatted;  // nullptr: refused
    double value;
  };
  // The largest accepted value is 2^96 - 1, and one more is refused. Digits past the 28th decimal
  // are rounded: 1.5e-28 becomes 2e-28. Trailing zeros and the sign of zero are dropped.
  const Case cases[] = {
      {"0", "0", 0.0},
      {"-0.0", "0", 0.0},
      {"123.4500", "123.45", 123.45},
      {"-7", "-7", -7.0},
      {"  42  ", "42", 42.0},
      {"1e3", "1000", 1000.0},
      {"1.5E-2", "0.015", 0.015},
      {"79228162514264337593543950335", "79228162514264337593543950335", 7.9228162514264337593543950335e28},
      {"79228162514264337593543950336", nullptr, 0},
      {"0.00000000000000000000000000015", "0.0000000000000000000000000002", 2e-28},
      {"abc", nullptr, 0},
      {"1.2.3", nullptr, 0},
      {"", nullptr, 0},
      {"-", nullptr, 0},
  };
  for (const auto& c : cases) {
    auto parsed = Decimal::Parse(c.text);
    ASSERT_EQ(parsed.has_value(), c.formatted != nullptr) << c.text;
    if (!parsed) continue;
    EXPECT_EQ(parsed->ToString(), c.formatted) << c.text;
    EXPECT_DOUBLE_EQ(parsed->ToDouble(), c.value) << c.text;
  }
}

TEST(Decimal, RoundsToIntegerHalfToEven) {
  struct Case {
    const char* text;
    std::int64_t expected;
  };
  // Only exact ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, but 2.51 lies past the
  // half and gives 3.
  const Case cases[] = {{"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {"2.51", 3}, {"-0.4", 0}, {"12", 12}};
  for (const auto& c : cases) EXPECT_EQ(Decimal::Parse(c.text)->ToInteger(), c.expected) << c.text;
  // Twenty nines fit a Decimal but exceed the 64-bit range of about 9.2e18, so the result is
  // empty.
  EXPECT_FALSE(Decimal::Parse("99999999999999999999")->ToInteger().has_value());
}

TEST(Decimal, ComparesAcrossScales) {
  EXPECT_EQ(*Decimal::Parse("1.50"), *Decimal::Parse("1.5"));
  EXPECT_LT(Decimal::Parse("1.49")->Compare(*Decimal::Parse("1.5")), 0);
  EXPECT_GT(Decimal::Parse("-1.49")->Compare(*Decimal::Parse("-1.5")), 0);
  // Writing the left value with 28 decimals would need far more than 96 bits, yet the order must
  // still come out right.
  EXPECT_GT(Decimal::Parse("79228162514264337593543950335")->Compare(*Decimal::Parse("0.0000000000000000000000000001")),
            0);
}

}  // namespace
