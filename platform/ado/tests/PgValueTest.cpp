/*
 * Checks the conversion of values in both directions: the server's text into a Variant chosen by
 * the column's type Oid, and a Variant into the text sent for a parameter of a given ADO type.
 * Both tests walk a table and compare each result with the expected value.
 */
#include <gtest/gtest.h>

#include "ado/AdoError.h"
#include "ado/PgValue.h"
#include "com/OleDate.h"

namespace {

TEST(PgValue, ServerTextBecomesTheVariantOfItsType) {
  struct Case {
    Oid type;
    const char* text;
    Variant expected;
  };
  // Fractions of a second are rounded, so 02.6 becomes second 3. Dates count days from 1899-12-30,
  // which makes the day before it -1.0. Empty text stays an empty string and does not become Null.
  const Case cases[] = {
      {23, "-42", Variant(-42)},
      {21, "-5", Variant(static_cast<std::int16_t>(-5))},
      {20, "9000000000", Variant::FromInt64(9000000000LL)},
      {701, "1.5", Variant(1.5)},
      {1700, "120000.25", Variant(*Decimal::Parse("120000.25"))},
      {16, "t", Variant::FromBool(true)},
      {16, "f", Variant::FromBool(false)},
      {25, "r\xC3\xA9sum\xC3\xA9", Variant("r\xC3\xA9sum\xC3\xA9")},
      {1043, "", Variant("")},
      {1114, "2011-04-01 09:15:02", Variant::FromDate(*DateFromParts(2011, 4, 1, 9, 15, 2))},
      {1114, "2011-04-01 09:15:02.6", Variant::FromDate(*DateFromParts(2011, 4, 1, 9, 15, 3))},
      {1082, "1899-12-29", Variant::FromDate(-1.0)},
      {17, "\\x00ff41", Variant::FromBytes(std::vector<std::uint8_t>{0x00, 0xFF, 0x41})},
      {2950, "a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11", Variant("a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11")},
  };
  for (const auto& c : cases) {
    Variant value = ado::VariantFromPg(c.type, c.text);
    EXPECT_TRUE(value == c.expected) << c.type << " " << c.text << " gave " << VariantToText(value);
  }
}

TEST(PgValue, ValuesAreSentAsTheirParameterType) {
  struct Case {
    Variant value;
    ado::DataTypeEnum type;
    std::optional<std::string> expected;
  };
  // Text ends at its first zero byte, so "cut\0here" is sent as "cut", while a byte array keeps
  // all three of its bytes. Null and an empty Variant both give nullopt, whatever the type.
  const Case cases[] = {
      {Variant(static_cast<std::int16_t>(5)), ado::adInteger, "5"},
      {Variant("12"), ado::adInteger, "12"},
      {Variant(2.5), ado::adDouble, "2.5"},
      {Variant::FromDate(*DateFromParts(2011, 4, 1, 18, 0, 0)), ado::adDate, "2011-04-01 18:00:00"},
      {Variant("text"), ado::adBSTR, "text"},
      {Variant(std::string("cut\0here", 8)), ado::adLongVarChar, "cut"},
      {Variant(7), ado::adBSTR, "7"},
      {Variant::FromBool(true), ado::adBoolean, "true"},
      {Variant::Null(), ado::adInteger, std::nullopt},
      {Variant(), ado::adBSTR, std::nullopt},
      {Variant::FromBytes(std::vector<std::uint8_t>{'a', 0, 'b'}), ado::adLongVarBinary, std::string("a\0b", 3)},
  };
  for (const auto& c : cases) EXPECT_EQ(ado::PgTextFromVariant(c.value, c.type), c.expected) << VariantToText(c.value);
  // Text is accepted for an integer parameter when it reads as a number, as "12" does above; "abc"
  // is refused before anything is sent.
  EXPECT_THROW(ado::PgTextFromVariant(Variant("abc"), ado::adInteger), ado::AdoError);
}

}  // namespace
