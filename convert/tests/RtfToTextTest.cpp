// Our reader of RTF text: lines, tabs, characters by code page and Unicode
// with their fallbacks, no text from destinations nobody reads, tables cell
// by cell, and any bytes read in one pass without a crash.

#include <gtest/gtest.h>

#include "convert/RtfToText.h"
#include "convert/TextEncoding.h"

using namespace kvconvert;

namespace {

// The raw literals keep RTF's backslashes as they are. Some expected strings are split after a \x
// escape because it takes in every hex digit that follows: "\x94" directly before a B would be
// read as one longer escape.
struct RtfCase {
  const char* label;
  std::string rtf;
  std::string expected;  // after CleanText
};

// Compares the result of both steps, so a failure may lie in the reader or in CleanText; the label
// tells which case it was.
void ExpectText(const RtfCase& test) { EXPECT_EQ(CleanText(RtfToText(test.rtf)), test.expected) << test.label; }

TEST(RtfToTextTest, Table) {
  const RtfCase cases[] = {
      {"paragraphs, lines, tabs", R"({\rtf1\ansi One\par Two\line Three\tab Four\par})", "One\nTwo\nThree\tFour\n"},
      {"blanks: none at a line's start, one for a run, a tab for a run that holds one",
       "{\\rtf1\\ansi \\tab  Name:   Pat \\tab  Example\\par}", "Name: Pat\tExample\n"},
      {"escaped and special characters", R"({\rtf1\ansi a\\b\{c\} x\~y co\-operate well\_known A\emdash B\par})",
       "a\\b{c} x y cooperate well-known A\xE2\x80\x94"
       "B\n"},
      {"Windows-1252 escapes", R"({\rtf1\ansi Caf\'e9 \'93q\'94\par})", "Caf\xC3\xA9 \xE2\x80\x9Cq\xE2\x80\x9D\n"},
      {"the document's code page", R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8\'e2\'e5\'f2\par})",
       "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\n"},
      {"the code page of the font's character set, in its group only",
       R"({\rtf1\ansi\deff0{\fonttbl{\f0\fcharset0 Arial;}{\f1\fcharset204 Times;}}{\f1 {{\'e9}}\'e9}\'e9\par})",
       "\xD0\xB9\xD0\xB9\xC3\xA9\n"},
      {"a code page of two-byte characters", R"({\rtf1\ansi{\fonttbl{\f0\fcharset128 Mincho;}}\'82\'a0\'82\'a2\par})",
       "\xE3\x81\x82\xE3\x81\x84\n"},
      {"Unicode with its fallback passed over, \\uc in its group only",
       R"({\rtf1\ansi \u1055?\u1088?x \uc2\u1080ab y {\uc0\u1081}\u1082??z\par})",
       "\xD0\x9F\xD1\x80x \xD0\xB8 y \xD0\xB9\xD0\xBAz\n"},
      {"an escape as the fallback", R"({\rtf1\ansi caf\u233\'e9!\par})", "caf\xC3\xA9!\n"},
      {"bullets of symbol fonts",
       R"({\rtf1\ansi{\fonttbl{\f0 Arial;}{\f1\fcharset2 Symbol;}}{\f1 \u61623\'3f\tab}A\par{\f1 \'b7\'a7}B \u61623?\par})",
       "\xE2\x80\xA2\tA\n\xE2\x80\xA2\xE2\x96\xAA"
       "B \xEF\x82\xB7\n"},
      {"a character in two halves", R"({\rtf1\ansi \u-10179?\u-8704?\par})", "\xF0\x9F\x98\x80\n"},
      {"a half alone", R"({\rtf1\ansi a\u-10179?b\u-8704?c\par})",
       "a\xEF\xBF\xBD"
       "b\xEF\xBF\xBD"
       "c\n"},
      {"control characters and the marks of tables from escapes are no text",
       R"({\rtf1\ansi a\'1cb\'1ec\'00d\'07e\par})", "abcde\n"},
      {"destinations of no text",
       R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}{\colortbl;\red0\green0\blue0;}{\stylesheet{\s0 Normal;}})"
       R"({\info{\title T}{\author A}}{\*\generator Writer;})"
       R"({\*\bkmkstart b}Body {\field{\*\fldinst HYPERLINK "http://x"}{\fldrslt link}}\par})",
       "Body link\n"},
      // A word processor writes a section's headers and footers before its
      // body; a resume's name and contact data often stand there.
      {"headers and footers where they stand",
       R"({\rtf1\ansi\sectd{\headerf\pard Jane Roe\par jane@example.com\par}{\footer\pard Page )"
       R"({\field{\*\fldinst PAGE}{\fldrslt 1}}\par}\pard SUMMARY\par})",
       "Jane Roe\njane@example.com\nPage 1\nSUMMARY\n"},
      {"pictures and binary data",
       "{\\rtf1 A{\\pict\\wmetafile8 0102{\\*\\blipuid ff}}B{\\pict\\bin5 }}{{\\}C\\bin3 xyzD\\par}", "ABCD\n"},
      {"a footnote where it stands, hidden text as any", R"({\rtf1 Note{\footnote\chftn Text}. {\v Hidden}\par})",
       "Note Text. Hidden\n"},
      {"a table row of one-line cells",
       R"({\rtf1\ansi Before\par\trowd\cellx1000\cellx2000\pard\intbl C++\cell 12 years\cell\row\pard After\par})",
       "Before\nC++\t12 years\nAfter\n"},
      {"a two-column layout: each cell whole, a list item's bullet in its cell",
       R"({\rtf1\ansi\trowd\cellx1\cellx2\pard\intbl Skills\par{\listtext\pard\plain \u8226\'95\tab}C++\cell)"
       R"(\pard\intbl Experience\par 2019\cell\row})",
       "Skills\n\xE2\x80\xA2\tC++\nExperience\n2019\n"},
      {"a nested table inside its cell",
       R"({\rtf1\ansi\trowd\cellx1\cellx2\pard\intbl Outer\par\pard\intbl\itap2 a\nestcell b\nestcell)"
       R"({\*\nesttableprops\trowd\cellx1\cellx2\nestrow}{\nonesttables\par}\pard\intbl Left\cell Right\cell\row})",
       "Outer\na\tb\nLeft\nRight\n"},
      {"a row the document never ends", R"({\rtf1\ansi\trowd\pard\intbl a\cell b\cell\pard After\par})",
       "a\tb\nAfter\n"},
      {"a group left open ends with the document", R"({\rtf1\ansi Open {\b bold)", "Open bold\n"},
      {"nothing after the document's end", R"({\rtf1 Text\par}} after)", "Text\n"},
      {"a cut escape", R"({\rtf1 ab\'4)", "ab\n"},
      {"a cut control word", R"({\rtf1 ab\)", "ab\n"},
      {"a cut Unicode character", R"({\rtf1 ab\u)", "ab\n"},
      {"huge numbers",
       R"({\rtf1 \u99999999999999999999? \uc99999999999 \u65 0123456789abcdefgh\bin99999999999999 xyz})",
       "\xEE\x8F\xBF Agh\n"},
      {"a negative length of binary data", R"({\rtf1 a\bin-5 b})", "ab\n"},
  };
  for (const RtfCase& test : cases) ExpectText(test);
}

TEST(RtfToTextTest, GroupsNestedWithoutEndAreReadInOnePass) {
  // The depth is far beyond what a call per group could be relied on to survive on the stack. The
  // text after the closing braces shows that the depth is counted back down correctly.
  const std::string deep = "{\\rtf1 " + std::string(100000, '{') + "deep" + std::string(100000, '}') + " after\\par}";
  EXPECT_EQ(CleanText(RtfToText(deep)), "deep after\n");
  // Skipped groups nested as deep are passed over as well.
  const std::string skipped =
      "{\\rtf1 {\\*\\x " + std::string(100000, '{') + "no" + std::string(100000, '}') + "}yes\\par}";
  // The skipping must end at the brace that matches the destination's own. One level too early
  // would let "no" or stray text through, one too late would swallow "yes".
  EXPECT_EQ(CleanText(RtfToText(skipped)), "yes\n");
  // A million groups are opened and none is closed, so the end of the input has to end them all.
  const std::string unbalanced = "{\\rtf1 " + std::string(1000000, '{') + "x";
  EXPECT_EQ(CleanText(RtfToText(unbalanced)), "x\n");
}

TEST(RtfToTextTest, ReadingStopsOnceTheTextIsLongerThanTheLimit) {
  std::string rtf = "{\\rtf1\\ansi ";
  // Each paragraph adds 11 bytes, ten letters and a line break, so the text grows to 11, 22 and
  // then 33 bytes. The limit is where reading stops, not where the text is cut: the result keeps
  // its last line whole and is longer than 25 bytes.
  for (int i = 0; i < 1000; ++i) rtf += "abcdefghij\\par ";
  rtf += "}";
  // The third line makes the text longer than 25 bytes.
  EXPECT_EQ(RtfToText(rtf, 25), "abcdefghij\nabcdefghij\nabcdefghij\n");
  // A table's rows count as they are read.
  std::string table = "{\\rtf1\\ansi\\trowd\\pard\\intbl ";
  // The row's end comes only after 1000 cells. A count made at \row would let the whole row
  // through, so cells have to count while the row is still open.
  for (int i = 0; i < 1000; ++i) table += "abcdefghij\\cell ";
  table += "\\row}";
  // Two cells stay under 25 bytes and the third passes it. The unfinished row is still written out
  // as a row, with tabs between its cells and a line break at the end. CleanText is not applied
  // here, so this is the reader's own output.
  EXPECT_EQ(RtfToText(table, 25), "abcdefghij\tabcdefghij\tabcdefghij\n");
}

}  // namespace
