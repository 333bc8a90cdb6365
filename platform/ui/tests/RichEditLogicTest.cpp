/*
 * Checks the text logic behind the rich edits without opening a widget: colouring HTML by the line
 * or as a whole, the state that picks the format of typed characters, finding the words to
 * highlight, and the length at which a log is cut. Colouring results become strings with one
 * letter per character, so an expected result can be read next to its text. The number of a format
 * picks its letter, which ties these tables to the order of HtmlFormat.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QString>
#include <string>
#include <vector>

#include "ui/BoundedLog.h"
#include "ui/HtmlColouring.h"
#include "ui/HtmlTypingState.h"
#include "ui/TextHighlight.h"

namespace {

// The format each character ends with once the spans are applied in order.
std::string Painted(const QString& text, const std::vector<HtmlSpan>& spans) {
  // Characters that no span covers stay dots, as those from the line break on do in the one-line
  // cases.
  std::string letters(text.size(), '.');
  // A later span overwrites an earlier one: "<b>" becomes xxx from its Text span and then ttt from
  // its Tag span. Spans must lie inside the text, as the write into letters is not checked.
  for (const HtmlSpan& span : spans)
    for (int i = span.start; i < span.start + span.length; ++i) letters[i] = "xtvc"[static_cast<int>(span.format)];
  return letters;
}

TEST(HtmlColouringTest, OneLineIsColouredTagsThenValuesThenComments) {
  struct Case {
    const char* line;
    const char* painted;  // x text, t tag, v value, c comment, . untouched
  };
  // In the first case the eight characters up to the equals sign are t, the value with its two
  // quotes is vvv, the closing bracket t, the word xxxx and the end tag tttt: 20 letters for 20
  // characters. Quotes make a value outside a tag too, and a tag left open runs to the end of its
  // line.
  const Case cases[] = {
      {"<a href=\"x\">text</a>", "ttttttttvvvtxxxxtttt"},
      {"plain words", "xxxxxxxxxxx"},
      {"say \"hi\" now", "xxxxvvvvxxxx"},
      {"<!-- a --><!--b-->", "cccccccccccccccccc"},
      {"a <b unclosed", "xxttttttttttt"},
      {"<i>x\r\n<b>", "tttx....."},  // only up to the first CR or LF
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Painted(c.line, HtmlColouring::LineSpans(c.line)), c.painted) << c.line;
}

// The second argument is the line's position in the whole text, so a line coloured by itself still
// gets spans that fit the document.
TEST(HtmlColouringTest, LineSpansAreOffsetToTheLinesPlace) {
  const auto spans = HtmlColouring::LineSpans("<b>", 10);
  ASSERT_EQ(spans.size(), 2u);
  EXPECT_EQ(spans[0], (HtmlSpan{10, 3, HtmlFormat::Text}));
  EXPECT_EQ(spans[1], (HtmlSpan{10, 3, HtmlFormat::Tag}));
}

TEST(HtmlColouringTest, WholeTextCarriesOpenRangesToTheNextLine) {
  struct Case {
    const char* label;
    const char* text;
    const char* painted;
  };
  // What is open at a line break goes on behind it, over a blank line too, until it is closed. In
  // the CR LF case the CR keeps the text format inside the open tag, hence the x before the break.
  const Case cases[] = {
      {"tag across lines", "<a\nhref>x", "tt\ntttttx"},
      {"comment across three lines", "<!-- a\nb\nc -->d", "cccccc\nc\ncccccx"},
      {"two comments on one line", "<!-- a --><!--b-->", "cccccccccccccccccc"},
      {"value across lines", "\"ab\ncd\" e", "vvv\nvvvxx"},
      {"closed tag does not carry", "<b>\nplain", "ttt\nxxxxx"},
      {"blank line keeps the state", "<a\n\nb>c", "tt\n\nttx"},
      {"CR LF lines", "<a\r\nb>c", "ttx\nttx"},
  };
  for (const Case& c : cases) {
    std::string painted = Painted(c.text, HtmlColouring::TextSpans(c.text));
    // Line breaks keep the text format of the first span; show them as breaks.
    const std::string text = c.text;
    // Byte positions in the std::string match the QString positions because the case texts are
    // plain ASCII; a multi-byte character would shift them.
    for (std::size_t i = 0; i < text.size(); ++i)
      if (text[i] == '\n') painted[i] = '\n';
    EXPECT_EQ(painted, c.painted) << c.label;
  }
}

// The format each typed character takes ("xtvc" as above, "_" when it keeps
// the format it finds), where "<!--" is completed ("!"), and the state left.
TEST(HtmlTypingStateTest, TypedCharactersTakeTheFormatOfTheStates) {
  // The start of a comment looks like a tag until its fourth character, so "<!--" gives ttt and
  // then c, with the "!" at that fourth place. Back in text, the first character is given the text
  // format and the next one keeps it. With atEnd false no character gets a format, yet a completed
  // "<!--" still leaves the state at Comment, while "<" and a quote leave it at Text.
  const struct {
    const char* typed;
    bool atEnd;
    const char* formats;
    const char* opened;
    HtmlFormat left;
  } cases[] = {
      {"<a href=\"x\">t<!--c-->d.", true, "ttttttttvvvtxtttcccccx_", "................!......", HtmlFormat::Text},
      {"<a\rhref", true, "tt_tttt", ".......", HtmlFormat::Tag},
      {"\"ab\b.", true, "vvv__", ".....", HtmlFormat::Value},
      {"<!-- x", true, "tttccc", "...!..", HtmlFormat::Comment},
      {"<!--\"", false, "_____", "...!.", HtmlFormat::Comment},
      {"<\"", false, "__", "..", HtmlFormat::Text},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // The state carries over from one character to the next, so each case needs a fresh one.
    HtmlTypingState state;
    std::string formats;
    std::string opened;
    for (QChar typed : QString(c.typed)) {
      const HtmlTypingState::Step step = state.Type(typed, c.atEnd);
      formats += step.format ? "xtvc"[static_cast<int>(*step.format)] : '_';
      opened += step.commentOpened ? '!' : '.';
    }
    EXPECT_EQ(formats, c.formats);
    EXPECT_EQ(opened, c.opened);
    EXPECT_EQ(state.Current(), c.left);
  }
}

TEST(TextHighlightTest, FindsEveryCountedOccurrence) {
  struct Case {
    const char* label;
    const char* text;
    const char* word;
    bool matchCase;
    bool wholeWord;
    std::vector<int> starts;
  };
  // Starts count QString characters, not bytes: the é in "Javaé Java" is one character, which puts
  // the match at 6. With whole words, + and # after a name belong to it, and so does a dot between
  // letters, while a dot at the end is a boundary. After a match the search moves on by one
  // character, so "aa" is found in "aaaa" at 0, 1 and 2.
  const Case cases[] = {
      {"whole word in a sentence", "the cat sat", "cat", false, true, {4}},
      {"not inside a longer word", "concatenate", "cat", false, true, {}},
      {"inside a word without whole word", "concatenate", "cat", false, false, {3}},
      {"text ends count as boundaries", "cat", "cat", false, true, {0}},
      {"line breaks are boundaries", "x\ncat\r\ncat", "cat", false, true, {2, 7}},
      {"punctuation is a boundary", "cat, cat.", "cat", false, true, {0, 5}},
      {"brackets and a tab are boundaries", "(SQL)\tSQL;", "sql", false, true, {1, 6}},
      {"a longer name is no match", "JavaScript, Java", "Java", false, true, {12}},
      {"a skill's own characters are no boundary", "C++ C# C++17 Node.js", "C", false, true, {}},
      {"a name with those characters is whole", "(C++), C++17, C++.", "C++", false, true, {1, 14}},
      {"a dot between letters joins them", "Node.js and Node.", "Node", false, true, {12}},
      {"non-ASCII letters are a word's own", "Javaé Java", "Java", false, true, {6}},
      {"case ignored", "Cat CAT cat", "cat", false, false, {0, 4, 8}},
      {"case matched", "Cat CAT cat", "cat", true, false, {8}},
      {"overlapping occurrences", "aaaa", "aa", false, false, {0, 1, 2}},
      {"empty word marks nothing", "abc", "", false, false, {}},
  };
  for (const Case& c : cases) {
    std::vector<int> starts;
    for (const HighlightSpan& span :
         TextHighlight::Spans(c.text, c.word, c.matchCase, c.wholeWord, Qt::blue, Qt::white)) {
      starts.push_back(span.start);
      EXPECT_EQ(span.length, QString(c.word).size()) << c.label;
    }
    EXPECT_EQ(starts, c.starts) << c.label;
  }
}

// Text in the colour of its own background could not be read, so an equal pair is replaced by a
// fixed one; a pair that differs is used as given.
TEST(TextHighlightTest, EqualColoursFallBackToRedOnYellow) {
  const auto same = TextHighlight::Spans("a b", "b", false, false, QColor(0, 0, 0), QColor(0, 0, 0));
  ASSERT_EQ(same.size(), 1u);
  EXPECT_EQ(same[0].text, QColor(255, 0, 0));
  EXPECT_EQ(same[0].back, QColor(255, 246, 49));
  const auto own = TextHighlight::Spans("a b", "b", false, false, QColor(0, 0, 255), QColor(0, 255, 0));
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].text, QColor(0, 0, 255));
  EXPECT_EQ(own[0].back, QColor(0, 255, 0));
}

TEST(TextHighlightTest, SelectionOnOneLine) {
  struct Case {
    const char* label;
    const char* text;
    int start;
    int end;
    bool oneLine;
  };
  // The line feed belongs to the line it ends: 0 to 4 in "abc\ndef" is one line, 2 to 5 also takes
  // the d behind the break and is not. The two ends may come in either order, and an empty
  // selection does not count as a line.
  const Case cases[] = {
      {"empty selection", "abc", 1, 1, false},         {"inside a line", "abc\ndef", 0, 3, true},
      {"across the break", "abc\ndef", 2, 5, false},   {"ending with the line feed", "abc\ndef", 0, 4, true},
      {"the line feed alone", "abc\ndef", 3, 4, true}, {"second line", "abc\ndef", 4, 7, true},
      {"backwards", "abc\ndef", 3, 0, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TextHighlight::IsSelectionOneLine(c.text, c.start, c.end), c.oneLine) << c.label;
}

TEST(BoundedLogTest, CutsOnlyPastTheLimit) {
  struct Case {
    int length;
    int cut;
  };
  // The cut is a fixed 50000 characters, not the excess over the limit: 125001 leaves 75001, and
  // 300000 leaves 250000, which is still above it.
  const Case cases[] = {{0, 0}, {124999, 0}, {125000, 0}, {125001, 50000}, {300000, 50000}};
  for (const Case& c : cases) EXPECT_EQ(BoundedLog::CharsToCut(c.length), c.cut) << c.length;
}

}  // namespace
