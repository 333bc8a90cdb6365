/*
 * Checks how Bstr keeps null apart from empty text, how it measures length, and how text survives
 * conversion between UTF-8 and UTF-16. Inputs are UTF-8 byte strings written with escapes.
 */
#include <gtest/gtest.h>

#include "com/Bstr.h"

namespace {

TEST(Bstr, NullIsDistinctFromEmpty) {
  Bstr null;
  Bstr empty("");
  Bstr fromNullPointer(static_cast<const char*>(nullptr));
  EXPECT_TRUE(null.IsNull());
  EXPECT_TRUE(fromNullPointer.IsNull());
  EXPECT_FALSE(empty.IsNull());
  EXPECT_TRUE(null.IsEmpty());
  EXPECT_TRUE(empty.IsEmpty());
  // Both report IsEmpty, yet they compare unequal, so code that must treat them alike has to ask
  // IsEmpty.
  EXPECT_FALSE(null == empty);
  EXPECT_EQ(null.ptr(), nullptr);
  EXPECT_STREQ(null.c_str(), "");
  EXPECT_STREQ(empty.ptr(), "");
}

TEST(Bstr, LengthCountsUtf16Units) {
  struct Case {
    const char* text;
    std::size_t units;
    std::size_t codePoints;
  };
  // The emoji needs a surrogate pair: two units, one code point. The last literal is split because
  // "\xFFb" would be read as one longer escape.
  const Case cases[] = {
      {"", 0, 0},
      {"abc", 3, 3},
      {"r\xC3\xA9sum\xC3\xA9", 6, 6},  // résumé
      {"\xE2\x82\xAC", 1, 1},          // €
      {"\xF0\x9F\x98\x80", 2, 1},      // an emoji outside the basic plane
      {"a\xFF"
       "b",
       3, 3},  // an invalid byte counts as one
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Bstr(c.text).Length(), c.units) << c.text;
    EXPECT_EQ(CodePointCount(c.text), c.codePoints) << c.text;
  }
}

TEST(Bstr, Utf16RoundTrip) {
  const std::string texts[] = {"", "plain", "r\xC3\xA9sum\xC3\xA9", "\xF0\x9F\x98\x80 x \xE2\x82\xAC"};
  for (const auto& text : texts) EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(text)), text);
}

TEST(Bstr, UpToFirstZeroCutsEmbeddedZero) {
  // The explicit length 5 keeps the zero and the text after it.
  Bstr text(std::string("ab\0cd", 5));
  EXPECT_EQ(text.size(), 5u);
  EXPECT_EQ(text.UpToFirstZero(), Bstr("ab"));
  EXPECT_TRUE(Bstr().UpToFirstZero().IsNull());
}

}  // namespace
