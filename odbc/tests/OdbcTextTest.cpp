/*
 * Checks the conversion between UTF-8 and UTF-16 in both directions, for whole text and for broken
 * sequences.
 */
#include <gtest/gtest.h>

#include "odbc/OdbcText.h"

namespace {

TEST(OdbcText, Utf8AndUtf16RoundTrip) {
  struct Case {
    const char* label;
    std::string utf8;
    WideText utf16;
  };
  // The surrogate pair worked out: U+1F600 less 0x10000 is 0xF600; its upper bits 0x3D give
  // 0xD83D, its lower ten 0x200 give 0xDE00.
  const Case cases[] = {
      {"ASCII", "Old \"CV\"; [1]", {'O', 'l', 'd', ' ', '"', 'C', 'V', '"', ';', ' ', '[', '1', ']'}},
      {"two-byte", "K\xC3\xA4se", {'K', 0xE4, 's', 'e'}},
      {"three-byte", "\xE2\x82\xAC", {0x20AC}},
      {"outside the BMP: a surrogate pair", "\xF0\x9F\x98\x80", {0xD83D, 0xDE00}},
      {"empty", "", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToWide(c.utf8), c.utf16) << c.label;
    EXPECT_EQ(FromWide(c.utf16), c.utf8) << c.label;
  }
}

TEST(OdbcText, BrokenTextGivesReplacementCharacters) {
  // The literal is split because "b" is a hex digit and would otherwise join the escape. One bad
  // byte costs one replacement character, and the text after it survives.
  EXPECT_EQ(ToWide("a\xFF"
                   "b"),
            (WideText{'a', 0xFFFD, 'b'}));
  EXPECT_EQ(ToWide("\xC3"), (WideText{0xFFFD}));                // cut sequence
  EXPECT_EQ(FromWide(WideText{'a', 0xD83D}), "a\xEF\xBF\xBD");  // high surrogate at the end
  EXPECT_EQ(FromWide(WideText{0xDE00, 'b'}),
            "\xEF\xBF\xBD"
            "b");  // lone low surrogate
  EXPECT_EQ(FromWide(WideText{0xD83D, 'c'}),
            "\xEF\xBF\xBD"
            "c");  // high surrogate without its pair
}

}  // namespace
