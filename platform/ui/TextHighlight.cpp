/*
 * Finds the occurrences of a word in a text and tells whether a selection stays within one line.
 * Spans does the search and, for whole words, asks IsWordBoundary about the characters just before
 * and after a hit. No state is kept between calls.
 */
#include "ui/TextHighlight.h"

#include <algorithm>

namespace {

const QColor kFallbackText(255, 0, 0);
const QColor kFallbackBack(255, 246, 49);

// Qt's text cursor gives U+2029 for a block break in selected text, so it counts beside CR and LF.
bool IsLineBreak(QChar c) { return c == '\n' || c == '\r' || c == QChar::ParagraphSeparator; }

}  // namespace

// Letters and digits are a word's own, and so are the characters a skill's
// name holds: "+" and "#" ("C++", "C#") and a "." between two of its letters
// ("Node.js"). Anything else (blanks, line breaks, punctuation) ends a word.
bool TextHighlight::IsWordBoundary(const QString& text, int position) {
  // Positions outside the text are boundaries, so a hit at 0, which asks about -1, can still be a
  // whole word.
  if (position < 0 || position >= text.size()) return true;
  const auto isLetterOrDigit = [&text](int at) {
    return at >= 0 && at < text.size() && (text.at(at).isLetterOrNumber() || text.at(at).isMark());
  };
  const QChar c = text.at(position);
  if (isLetterOrDigit(position) || c == '+' || c == '#') return false;
  // Searching "Node" in "Node.js" meets the dot at 4 between "e" and "j", so the hit is refused;
  // in "Use Node." nothing follows the dot and the hit counts.
  return !(c == '.' && isLetterOrDigit(position - 1) && isLetterOrDigit(position + 1));
}

std::vector<HighlightSpan> TextHighlight::Spans(const QString& text, const QString& word, bool matchCase,
                                                bool wholeWord, const QColor& textColour, const QColor& backColour) {
  std::vector<HighlightSpan> spans;
  // An empty word would match at every position.
  if (word.isEmpty()) return spans;
  const bool sameColours = textColour == backColour;
  const QColor paint = sameColours ? kFallbackText : textColour;
  const QColor back = sameColours ? kFallbackBack : backColour;
  const Qt::CaseSensitivity sensitivity = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
  for (int found = text.indexOf(word, 0, sensitivity); found >= 0; found = text.indexOf(word, found + 1, sensitivity)) {
    if (wholeWord && !(IsWordBoundary(text, found - 1) && IsWordBoundary(text, found + int(word.size())))) continue;
    spans.push_back({found, int(word.size()), paint, back});
  }
  return spans;
}

bool TextHighlight::IsSelectionOneLine(const QString& text, int start, int end) {
  if (start > end) std::swap(start, end);
  start = std::clamp(start, 0, int(text.size()));
  end = std::clamp(end, 0, int(text.size()));
  if (start == end) return false;
  // Safe to read end - 1, as end is above start here. For "ab\n" selected as [0, 3), end becomes 2
  // and the selection passes.
  if (IsLineBreak(text.at(end - 1))) --end;
  for (int i = start; i < end; ++i)
    if (IsLineBreak(text.at(i))) return false;
  return true;
}
