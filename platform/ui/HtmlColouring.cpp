/*
 * Scans HTML text for delimiter pairs and turns them into coloured spans in painting order.
 * LineSpans looks at a single line with no memory, while TextSpans walks the text line by line and
 * hands OpenStates from one line to the next. ColourTextLine first finishes the ranges left open,
 * then scans the remainder with ColourRanges for new ones. SpansBetween runs the whole TextSpans
 * pass and clips it, because the colour of a line can depend on any line above.
 */
#include "ui/HtmlColouring.h"

#include <algorithm>

namespace {

const QString kTagOpen = QStringLiteral("<");
const QString kTagClose = QStringLiteral(">");
const QString kQuote = QStringLiteral("\"");
const QString kCommentOpen = QStringLiteral("<!--");
const QString kCommentClose = QStringLiteral("-->");

void AddSpan(std::vector<HtmlSpan>& spans, int start, int length, HtmlFormat format) {
  if (length > 0) spans.push_back({start, length, format});
}

}  // namespace

// For "a<b>c" with lineStart 100, the opener is at 1 and the closer at 3, which gives a span at
// 101 of length 3.
bool HtmlColouring::ColourRanges(const QString& line, int lineStart, int from, const QString& opener,
                                 const QString& closer, HtmlFormat format, std::vector<HtmlSpan>& spans) {
  int open = line.indexOf(opener, from);
  while (open >= 0) {
    // The search starts behind the opener, otherwise a quote, being its own closer, would match
    // itself.
    const int close = line.indexOf(closer, open + opener.size());
    if (close < 0) {
      AddSpan(spans, lineStart + open, line.size() - open, format);
      return true;
    }
    const int end = close + closer.size();
    AddSpan(spans, lineStart + open, end - open, format);
    open = line.indexOf(opener, end);
  }
  return false;
}

std::vector<HtmlSpan> HtmlColouring::LineSpans(const QString& text, int lineStart) {
  std::vector<HtmlSpan> spans;
  const int lineEnd = [&] {
    const int cr = text.indexOf('\r');
    const int lf = text.indexOf('\n');
    if (cr < 0) return lf < 0 ? int(text.size()) : lf;
    return lf < 0 ? cr : std::min(cr, lf);
  }();
  const QString line = text.left(lineEnd);
  if (line.isEmpty()) return spans;
  AddSpan(spans, lineStart, line.size(), HtmlFormat::Text);
  // "<!--" contains "<", so this test covers comments too.
  if (!line.contains(kTagOpen) && !line.contains(kQuote)) return spans;
  // The order decides the colours: a value paints over the tag around it, and a comment paints
  // over both.
  ColourRanges(line, lineStart, 0, kTagOpen, kTagClose, HtmlFormat::Tag, spans);
  ColourRanges(line, lineStart, 0, kQuote, kQuote, HtmlFormat::Value, spans);
  ColourRanges(line, lineStart, 0, kCommentOpen, kCommentClose, HtmlFormat::Comment, spans);
  return spans;
}

int HtmlColouring::ContinueRange(const QString& line, int lineStart, const QString& closer, HtmlFormat format,
                                 std::vector<HtmlSpan>& spans) {
  const int close = line.indexOf(closer);
  const int end = close < 0 ? int(line.size()) : close + int(closer.size());
  AddSpan(spans, lineStart, end, format);
  return close < 0 ? -1 : end;
}

void HtmlColouring::ColourTextLine(const QString& line, int lineStart, OpenStates& states,
                                   std::vector<HtmlSpan>& spans) {
  int rest = 0;
  // A range still open from the line before runs to its closer; when the
  // closer is not on this line the whole line stays in it (rest = -1).
  auto carryOn = [&](bool open, const QString& closer, HtmlFormat format) {
    if (!open || rest < 0) return;
    const int end = ContinueRange(line, lineStart, closer, format, spans);
    rest = end < 0 ? -1 : std::max(rest, end);
  };
  carryOn(states.comment, kCommentClose, HtmlFormat::Comment);
  carryOn(states.tag, kTagClose, HtmlFormat::Tag);
  carryOn(states.quote, kQuote, HtmlFormat::Value);
  // The open range swallowed the whole line, so its state must stay set for the next one.
  if (rest < 0) return;
  states.tag = ColourRanges(line, lineStart, rest, kTagOpen, kTagClose, HtmlFormat::Tag, spans);
  states.quote = ColourRanges(line, lineStart, rest, kQuote, kQuote, HtmlFormat::Value, spans);
  states.comment = ColourRanges(line, lineStart, rest, kCommentOpen, kCommentClose, HtmlFormat::Comment, spans);
  // The "<" of an open "<!--" also counts as a tag opener; only the comment may carry over.
  if (states.comment) states.tag = states.quote = false;
}

std::vector<HtmlSpan> HtmlColouring::TextSpans(const QString& text) {
  std::vector<HtmlSpan> spans;
  AddSpan(spans, 0, text.size(), HtmlFormat::Text);
  OpenStates states;
  int lineStart = 0;
  while (lineStart <= text.size()) {
    int lineEnd = text.indexOf('\n', lineStart);
    if (lineEnd < 0) lineEnd = text.size();
    QString line = text.mid(lineStart, lineEnd - lineStart);
    if (line.endsWith('\r')) line.chop(1);
    if (!line.isEmpty()) ColourTextLine(line, lineStart, states, spans);
    // On the last line lineEnd is the text size, so this steps past it and ends the loop.
    lineStart = lineEnd + 1;
  }
  return spans;
}

std::vector<HtmlSpan> HtmlColouring::SpansBetween(const QString& text, int from, int to) {
  std::vector<HtmlSpan> inside;
  for (const HtmlSpan& span : TextSpans(text)) {
    const int start = std::max(span.start, from);
    const int end = std::min(span.start + span.length, to);
    // Cutting 5..13 to [10, 20) leaves 10 with length 3; a span outside gives a length of zero or
    // less, which AddSpan drops.
    AddSpan(inside, start, end - start, span.format);
  }
  return inside;
}
