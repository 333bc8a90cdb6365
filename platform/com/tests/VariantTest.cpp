/*
 * Checks how Variant converts between automation types, takes in C++ values, copies itself and
 * answers typed reads. Most conversions run from one table, whose rows give a source, a target
 * type, the HRESULT to expect and the value to expect. The remaining tests cover what a table row
 * cannot show: bool construction, converting a variant into itself, independence of copies, and
 * reads that ask for another type.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "com/OleDate.h"
#include "com/Variant.h"

namespace {

// One row of the table below; the label is printed on failure, since the loop's source line is the
// same for each row.
struct ConversionCase {
  const char* label;
  Variant source;
  VARTYPE target;
  HRESULT result;
  // Compared only when result is S_OK; rows that expect a failure put an empty Variant here as a
  // filler.
  Variant expected;
};

TEST(Variant, ChangeTypeFollowsTheAutomationRules) {
  const DATE april1 = *DateFromParts(2011, 4, 1);
  // 21:05 on the same day, so the rows can show that midnight prints as the date alone, while a
  // time of day adds "9:05:00 PM".
  const DATE april1Evening = *DateFromParts(2011, 4, 1, 21, 5, 0);
  // Ties round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and the decimal 12.5 gives 12. A
  // number beyond the target's range is an overflow, as 3e9 exceeds 2147483647 and 70000 exceeds
  // 32767, but text that reads as no number or no real date is a type mismatch. An empty variant
  // converts to 0 or "", whereas null refuses both. True is -1, hence its text "-1".
  const ConversionCase cases[] = {
      {"text digits to long", Variant("12"), VT_I4, S_OK, Variant(12)},
      {"text with blanks and sign", Variant("  -40 "), VT_I4, S_OK, Variant(-40)},
      {"text thousands", Variant("1,234"), VT_I4, S_OK, Variant(1234)},
      {"text letters to long", Variant("ab"), VT_I4, DISP_E_TYPEMISMATCH, Variant()},
      {"empty text to long", Variant(""), VT_I4, DISP_E_TYPEMISMATCH, Variant()},
      {"text fraction rounds half even", Variant("2.5"), VT_I4, S_OK, Variant(2)},
      {"double rounds half even", Variant(3.5), VT_I4, S_OK, Variant(4)},
      {"double too big for long", Variant(3e9), VT_I4, DISP_E_OVERFLOW, Variant()},
      {"long to short overflow", Variant(70000), VT_I2, DISP_E_OVERFLOW, Variant()},
      {"short to long", Variant(static_cast<std::int16_t>(-5)), VT_I4, S_OK, Variant(-5)},
      {"decimal to double", Variant(*Decimal::Parse("12.25")), VT_R8, S_OK, Variant(12.25)},
      {"decimal to long", Variant(*Decimal::Parse("12.5")), VT_I4, S_OK, Variant(12)},
      {"long to decimal", Variant(7), VT_DECIMAL, S_OK, Variant(Decimal::FromInteger(7))},
      {"empty to long", Variant(), VT_I4, S_OK, Variant(0)},
      {"empty to text", Variant(), VT_BSTR, S_OK, Variant("")},
      {"null to long", Variant::Null(), VT_I4, DISP_E_TYPEMISMATCH, Variant()},
      {"null to text", Variant::Null(), VT_BSTR, DISP_E_TYPEMISMATCH, Variant()},
      {"bool true to long", Variant::FromBool(true), VT_I4, S_OK, Variant(-1)},
      {"long to bool", Variant(5), VT_BOOL, S_OK, Variant::FromBool(true)},
      {"text True to bool", Variant("True"), VT_BOOL, S_OK, Variant::FromBool(true)},
      {"text 0 to bool", Variant("0"), VT_BOOL, S_OK, Variant::FromBool(false)},
      {"bool to text", Variant::FromBool(true), VT_BSTR, S_OK, Variant("-1")},
      {"long to text", Variant(-12), VT_BSTR, S_OK, Variant("-12")},
      {"double to text", Variant(0.1), VT_BSTR, S_OK, Variant("0.1")},
      {"double to text, large", Variant(1e20), VT_BSTR, S_OK, Variant("1E+20")},
      {"decimal to text", Variant(*Decimal::Parse("-3.50")), VT_BSTR, S_OK, Variant("-3.5")},
      {"date to text", Variant::FromDate(april1), VT_BSTR, S_OK, Variant("4/1/2011")},
      {"date and time to text", Variant::FromDate(april1Evening), VT_BSTR, S_OK, Variant("4/1/2011 9:05:00 PM")},
      {"text to date", Variant("4/1/2011"), VT_DATE, S_OK, Variant::FromDate(april1)},
      {"iso text to date", Variant("2011-04-01 21:05:00"), VT_DATE, S_OK, Variant::FromDate(april1Evening)},
      {"text with PM to date", Variant("04/01/2011 9:05 PM"), VT_DATE, S_OK, Variant::FromDate(april1Evening)},
      {"impossible date", Variant("2/30/2011"), VT_DATE, DISP_E_TYPEMISMATCH, Variant()},
      {"date to double", Variant::FromDate(1.5), VT_R8, S_OK, Variant(1.5)},
      {"double to date out of range", Variant(1e9), VT_DATE, DISP_E_OVERFLOW, Variant()},
      {"byte array to text", Variant::FromBytes(std::vector<std::uint8_t>{1, 2}), VT_BSTR, DISP_E_TYPEMISMATCH,
       Variant()},
      {"long to unknown", Variant(1), VT_DISPATCH, DISP_E_TYPEMISMATCH, Variant()},
      {"anything to empty", Variant(3), VT_EMPTY, S_OK, Variant()},
  };
  for (const auto& c : cases) {
    // A fresh variant for each row, so a conversion that wrote nothing could not pass on an
    // earlier row's result.
    Variant out;
    EXPECT_EQ(c.source.ChangeType(c.target, &out), c.result) << c.label;
    if (c.result == S_OK) {
      EXPECT_TRUE(out == c.expected) << c.label << ": got " << VariantToText(out);
    }
  }
}

// A C++ bool is an automation bool (VT_BOOL, -1 or 0), never a long 1.
TEST(Variant, ABoolBecomesVtBool) {
  // integer is the value as integer() reads it, so a true bool must show -1 there and not 1.
  struct Case {
    const char* label;
    Variant value;
    VARTYPE vt;
    std::int64_t integer;
  };
  // The parameter is a const Variant&, so a bool argument is converted implicitly at the call.
  // Returning by value copies the temporary before it ends with the call.
  const auto passedAsArgument = [](const Variant& value) { return value; };
  const Case cases[] = {
      {"true", Variant(true), VT_BOOL, -1},
      {"false", Variant(false), VT_BOOL, 0},
      {"a comparison", Variant(2 > 1), VT_BOOL, -1},
      {"a bool argument", passedAsArgument(true), VT_BOOL, -1},
      {"an int stays a long", Variant(1), VT_I4, 1},
      {"a short stays a short", Variant(static_cast<std::int16_t>(-1)), VT_I2, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.value.vt(), c.vt) << c.label;
    EXPECT_EQ(c.value.integer(), c.integer) << c.label;
  }
  EXPECT_EQ(Variant(true).boolVal(), VARIANT_TRUE);
  EXPECT_TRUE(Variant(false) == Variant::FromBool(false));
  // Only a bool itself: a pointer is never taken for one.
  static_assert(!std::is_constructible_v<Variant, int*>);
  // C++ converts pointers to bool implicitly, so a constructor taking plain bool would accept one
  // and store true. This is checked at compile time.
  static_assert(!std::is_constructible_v<Variant, IUnknown*>);
}

TEST(Variant, ChangeTypeIntoItself) {
  Variant value("17");
  // Source and destination are the same object, so the text "17" has to be read before the result
  // overwrites it.
  ASSERT_EQ(value.ChangeType(VT_I4, &value), S_OK);
  EXPECT_EQ(value.vt(), VT_I4);
  EXPECT_EQ(value.lVal(), 17);
}

TEST(Variant, CopiesAreDeep) {
  Variant bytes = Variant::FromBytes(std::vector<std::uint8_t>{1, 2, 3});
  Variant copy = bytes;
  // Replacing the original after the copy shows whether they share storage: a shared buffer would
  // make the copy read {9}.
  bytes = Variant::FromBytes(std::vector<std::uint8_t>{9});
  ASSERT_EQ(copy.vt(), VT_BYTE_ARRAY);
  EXPECT_EQ(copy.bytes(), (std::vector<std::uint8_t>{1, 2, 3}));

  Variant text(Bstr("abc"));
  Variant textCopy = text;
  // The original changes type as well as value here, which must leave the copied string as it was.
  text = Variant(1);
  EXPECT_EQ(textCopy.bstrVal(), Bstr("abc"));
}

TEST(Variant, TypedReadsOfAnotherTypeGiveZero) {
  Variant text("12");
  // Typed reads do not convert: the text "12" reads as 0, and only ChangeType would turn it into
  // 12.
  EXPECT_EQ(text.lVal(), 0);
  EXPECT_EQ(text.dblVal(), 0.0);
  EXPECT_EQ(Variant(12).bstrVal(), Bstr());
  EXPECT_EQ(Variant::Null().vt(), VT_NULL);
}

}  // namespace
