/*
 * Checks GUID parsing, formatting, compile-time construction and creation of new values. Parse
 * handles text known only at run time and reports bad input as an empty optional, while From also
 * works in constant expressions.
 */
#include <gtest/gtest.h>

#include "com/Guid.h"

namespace {

TEST(Guid, ParsesAndFormatsTheRegistryForm) {
  struct Case {
    const char* text;
    bool valid;
    const char* formatted;
  };
  // Braces are optional and either letter case is read, but output has braces and capitals. The
  // refused texts are one digit short, hold a G, use a wrong separator, use parentheses, or are
  // empty.
  const Case cases[] = {
      {"{6F1E3A52-2C1B-4E4B-9B1D-3A6C0E7D5F10}", true, "{6F1E3A52-2C1B-4E4B-9B1D-3A6C0E7D5F10}"},
      {"{6f1e3a52-2c1b-4e4b-9b1d-3a6c0e7d5f10}", true, "{6F1E3A52-2C1B-4E4B-9B1D-3A6C0E7D5F10}"},
      {"6F1E3A52-2C1B-4E4B-9B1D-3A6C0E7D5F10", true, "{6F1E3A52-2C1B-4E4B-9B1D-3A6C0E7D5F10}"},
      {"{00000000-0000-0000-C000-000000000046}", true, "{00000000-0000-0000-C000-000000000046}"},
      {"{6F1E3A52-2C1B-4E4B-9B1D-3A6C0E7D5F1}", false, nullptr},
      {"{6F1E3A52-2C1B-4E4B-9B1D-3A6C0E7D5F1G}", false, nullptr},
      {"{6F1E3A52+2C1B-4E4B-9B1D-3A6C0E7D5F10}", false, nullptr},
      {"(6F1E3A52-2C1B-4E4B-9B1D-3A6C0E7D5F10)", false, nullptr},
      {"", false, nullptr},
  };
  for (const auto& c : cases) {
    auto guid = GUID::Parse(c.text);
    ASSERT_EQ(guid.has_value(), c.valid) << c.text;
    if (c.valid) {
      EXPECT_EQ(guid->ToString(), c.formatted);
    }
  }
}

TEST(Guid, LiteralsAreCompileTimeConstants) {
  constexpr GUID unknown = GUID::From("{00000000-0000-0000-C000-000000000046}");
  // Data4 keeps its eight bytes in text order, from C0 to the final 46.
  static_assert(unknown.Data4[0] == 0xC0 && unknown.Data4[7] == 0x46);
  EXPECT_NE(unknown, GUID_NULL);
}

TEST(Guid, CreatedGuidsDifferAndRoundTrip) {
  GUID a = GUID::Create();
  GUID b = GUID::Create();
  EXPECT_NE(a, b);
  EXPECT_EQ(GUID::Parse(a.ToString()), a);
}

}  // namespace
