#pragma once
// What the highlighting edit marks: every occurrence of a word, with match
// case and whole word, and the colours it paints them in. Pure text in,
// spans out, so the rules are tested without a window.

#include <QColor>
#include <QString>
#include <vector>

struct HighlightSpan {
  int start = 0;  // offset in the text (UTF-16 units, as QTextDocument counts)
  int length = 0;
  QColor text;
  QColor back;

  bool operator==(const HighlightSpan&) const = default;
};

class TextHighlight {
 public:
  // Every counted occurrence of `word` in `text`. Each search starts one
  // character after the last occurrence's start, so occurrences may overlap.
  // With `wholeWord`, an occurrence counts only between blanks, CR, LF or the
  // text's ends. Equal colours would hide the word: red on yellow is used then.
  static std::vector<HighlightSpan> Spans(const QString& text, const QString& word, bool matchCase, bool wholeWord,
                                          const QColor& textColour, const QColor& backColour);

  // True when the selection [start, end) is not empty and lies on one line; a
  // selection that ends with a line feed counts as ending one character earlier.
  static bool IsSelectionOneLine(const QString& text, int start, int end);

 private:
  static bool IsWordBoundary(const QString& text, int position);
};
