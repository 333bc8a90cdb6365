// Character sets and the clean-up of every converter's text.

#include <gtest/gtest.h>

#include "convert/CharsetDecoder.h"
#include "convert/TextEncoding.h"

using namespace kvconvert;

namespace {

// `bytes` is a std::string so that a case can hold zero bytes, as UTF-16 does; such a case must
// give its length, or the text would end at the first zero.
struct DecodeCase {
  const char* label;
  std::string bytes;
  std::string expected;
};

TEST(TextEncodingTest, PlainTextIsUtf8OrUtf16ByItsMarkOrWindows1252) {
  // A single byte that breaks UTF-8 changes how the whole text is read: the valid pair C3 A9 then
  // comes out as two Windows-1252 characters. In the UTF-16BE case the pair D83D DE00 joins to
  // U+1F600, and in the short one the lone byte after Z becomes U+FFFD.
  const DecodeCase cases[] = {
      {"ASCII", "Jane Sample", "Jane Sample"},
      {"UTF-8", "Caf\xC3\xA9 \xE2\x82\xAC", "Caf\xC3\xA9 \xE2\x82\xAC"},
      {"UTF-8 with its mark", "\xEF\xBB\xBFZo\xC3\xAB", "Zo\xC3\xAB"},
      {"Windows-1252 letters", "Caf\xE9 M\xFCller", "Caf\xC3\xA9 M\xC3\xBCller"},
      {"Windows-1252 quotes, euro, dash", "\x93Hi\x94 \x80 5 \x96 6",
       "\xE2\x80\x9CHi\xE2\x80\x9D \xE2\x82\xAC 5 \xE2\x80\x93 6"},
      {"one bad byte makes the whole text 1252", "Caf\xC3\xA9 \xE9", "Caf\xC3\x83\xC2\xA9 \xC3\xA9"},
      {"UTF-16LE", std::string("\xFF\xFEZ\0o\0\xEB\0", 8), "Zo\xC3\xAB"},
      {"UTF-16BE with a pair", std::string("\xFE\xFF\xD8\x3D\xDE\x00", 6), "\xF0\x9F\x98\x80"},
      {"UTF-16 cut short", std::string("\xFF\xFEZ\0o", 5), "Z\xEF\xBF\xBD"},
  };
  for (const DecodeCase& test : cases) EXPECT_EQ(DecodePlainText(test.bytes), test.expected) << test.label;
}

// Each refused string breaks a different rule: C0 AF spells '/' in two bytes where one is enough,
// ED A0 80 would be U+D800, E2 82 lacks its third byte, and E9 announces a three-byte character
// but is followed by 't'.
TEST(TextEncodingTest, Utf8IsCheckedStrictly) {
  EXPECT_TRUE(IsUtf8("plain"));
  EXPECT_TRUE(IsUtf8("\xE2\x82\xAC"));
  EXPECT_FALSE(IsUtf8("\xC0\xAF"));      // overlong
  EXPECT_FALSE(IsUtf8("\xED\xA0\x80"));  // surrogate
  EXPECT_FALSE(IsUtf8("\xE2\x82"));      // cut
  EXPECT_FALSE(IsUtf8("\xE9t\xE9"));     // Latin-1
}

TEST(TextEncodingTest, NamedCharacterSets) {
  // With a named character set a bad byte becomes U+FFFD and the rest is still read as UTF-8,
  // unlike plain text, which falls back to Windows-1252 as a whole. Byte 80 under ISO-8859-1 must
  // give the euro sign, which only Windows-1252 has there.
  const DecodeCase cases[] = {
      {"iso-8859-1 is read as 1252", "\x80\xE9", "\xE2\x82\xAC\xC3\xA9"},
      {"US-ASCII too", "\x93x\x94", "\xE2\x80\x9Cx\xE2\x80\x9D"},
      {"utf-8, with a bad byte",
       "a\xFF"
       "b",
       "a\xEF\xBF\xBD"
       "b"},
      {"iso-8859-2 through iconv", "\xB1", "\xC4\x85"},
      {"windows-1251 through iconv", "\xC6", "\xD0\x96"},
      {"koi8-r through iconv", "\xE1", "\xD0\x90"},
  };
  // Matched to the cases by index, so both lists must keep the same order and length. The mixed
  // case and the blanks around UTF-8 check that neither matters in a label.
  const char* labels[] = {"ISO-8859-1", "us-ascii", " UTF-8 ", "iso-8859-2", "windows-1251", "KOI8-R"};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    auto decoded = DecodeCharset(cases[i].bytes, labels[i]);
    ASSERT_TRUE(decoded) << cases[i].label;
    EXPECT_EQ(*decoded, cases[i].expected) << cases[i].label;
  }
  EXPECT_FALSE(DecodeCharset("x", "no-such-charset"));
  // The character set is known, but a label carrying an iconv conversion suffix is refused.
  EXPECT_FALSE(DecodeCharset("x", "utf-8//TRANSLIT"));
  EXPECT_FALSE(DecodeCharset("x", ""));
}

// A large document is decoded piece by piece: wherever its pieces are cut,
// even inside a character or a shift sequence, the text is the same.
TEST(TextEncodingTest, PiecesOfAnySizeDecodeAsTheWhole) {
  // Here the label is also the character set name given to the decoder, so two cases may share
  // one.
  struct PiecesCase {
    const char* label;
    std::string bytes;
    std::string expected;
  };
  // The cases cover what must survive a cut: a byte order mark, characters of several bytes, a
  // surrogate pair and the escape sequences that switch ISO-2022-JP between ASCII and two-byte
  // characters. UTF-16 without a mark is read as little-endian, and each byte of an unfinished
  // UTF-8 character gives its own U+FFFD.
  const PiecesCase cases[] = {
      {"utf-8",
       "\xEF\xBB\xBF"
       "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
       "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
      {"utf-8",
       "a\xFF"
       "b\xE2\x82",
       "a\xEF\xBF\xBD"
       "b\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"windows-1252", "Caf\xE9 \x80", "Caf\xC3\xA9 \xE2\x82\xAC"},
      {"utf-16", std::string("\xFE\xFF\0A\xD8\x3D\xDE\x00", 8), "A\xF0\x9F\x98\x80"},
      {"utf-16", std::string("A\0\x3D\xD8", 4), "A\xEF\xBF\xBD"},
      {"shift_jis", "\x93\xFA\x96\x7B", "\xE6\x97\xA5\xE6\x9C\xAC"},
      {"iso-2022-jp", "\x1B$BF|K\\\x1B(B!", "\xE6\x97\xA5\xE6\x9C\xAC!"},
      {"gb18030", "\x94\x39\xFC\x36", "\xF0\x9F\x98\x80"},
  };
  for (const PiecesCase& test : cases) {
    // Sizes run from single bytes to the whole text at once, so every position is a cut at least
    // once. The decoder carries state from piece to piece, so each size starts with a new one.
    for (std::size_t size = 1; size <= test.bytes.size(); ++size) {
      std::optional<CharsetDecoder> decoder = CharsetDecoder::ForLabel(test.label);
      ASSERT_TRUE(decoder) << test.label;
      // Decode appends to this across the pieces. Its flag is true for the last piece alone: four
      // bytes in pieces of three give false at 0 and true at 3, since 3 + 3 >= 4. Only then is it
      // certain that a character left open will not be completed.
      std::string text;
      for (std::size_t at = 0; at < test.bytes.size(); at += size)
        decoder->Decode(std::string_view(test.bytes).substr(at, size), at + size >= test.bytes.size(), text);
      EXPECT_EQ(text, test.expected) << test.label << " in pieces of " << size;
    }
  }
}

struct CleanCase {
  const char* label;
  std::string text;
  std::string expected;
};

TEST(TextEncodingTest, CleanTextGivesOneFormForEveryConverter) {
  // Literals are split where the next letter is a hex digit, since "\x01" followed by c would
  // otherwise be one escape. Blank lines vanish at both ends and shrink to one in between, and
  // text with nothing visible gives "" and not a lone line end. C2 85 is one control character,
  // U+0085, so both its bytes must go.
  const CleanCase cases[] = {
      {"line ends", "a\r\nb\rc\n", "a\nb\nc\n"},
      {"mark and final line end", "\xEF\xBB\xBFtext", "text\n"},
      {"trailing blanks", "a  \t\nb ", "a\nb\n"},
      {"leading indent kept", "  a\n\tb", "  a\n\tb\n"},
      {"blank lines", "\n\n  \na\n\n\n\nb\n\n", "a\n\nb\n"},
      {"page breaks", "page 1\fpage 2", "page 1\npage 2\n"},
      {"controls",
       std::string("a\0b\x01"
                   "c\x7F"
                   "d\xC2\x85"
                   "e",
                   10),
       "abcde\n"},
      {"no-break space",
       "a\xC2\xA0"
       "b",
       "a b\n"},
      {"invalid UTF-8",
       "a\xFF"
       "b",
       "a\xEF\xBF\xBD"
       "b\n"},
      {"nothing", "  \n\t\n", ""},
  };
  for (const CleanCase& test : cases) EXPECT_EQ(CleanText(test.text), test.expected) << test.label;
  // A form feed counts as blank here, so a document of empty pages has no visible text.
  EXPECT_FALSE(HasVisibleText(" \n\t\f"));
  EXPECT_TRUE(HasVisibleText(" x "));
}

}  // namespace
