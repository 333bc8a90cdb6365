#pragma once
// Where an HTML text takes which of the four colours of the HTML edit: tags
// ("<" to ">"), quoted values (double quote to double quote), comments ("<!--"
// to "-->") and everything else. Pure text in, spans out; the edit applies
// the spans in their order, a later span painting over an earlier one.

#include <QString>
#include <vector>

enum class HtmlFormat { Text, Tag, Value, Comment };

struct HtmlSpan {
  int start = 0;  // offset in the whole text (UTF-16 units, as QTextDocument counts)
  int length = 0;
  HtmlFormat format = HtmlFormat::Text;

  bool operator==(const HtmlSpan&) const = default;
};

class HtmlColouring {
 public:
  // The spans of one line as typing recolours it: the line up to its first CR
  // or LF takes the text format, then tags, values and comments, each scanned
  // from the line's start. `lineStart` is the line's offset in the text.
  static std::vector<HtmlSpan> LineSpans(const QString& line, int lineStart = 0);

  // The spans of a whole text (lines split at LF): the first span gives the
  // whole text the text format; a tag, value or comment left open at the end
  // of a line goes on at the start of the next one.
  static std::vector<HtmlSpan> TextSpans(const QString& text);
  // The spans of TextSpans that fall in [from, to), cut to it: the colours of
  // some lines with the ranges left open by the lines before them.
  static std::vector<HtmlSpan> SpansBetween(const QString& text, int from, int to);

 private:
  struct OpenStates {
    bool comment = false;
    bool tag = false;
    bool quote = false;
  };

  // Gives `format` to every opener..closer range of `line` from `from`; true
  // when the last opener found no closer (its range then runs to the line's end).
  static bool ColourRanges(const QString& line, int lineStart, int from, const QString& opener, const QString& closer,
                           HtmlFormat format, std::vector<HtmlSpan>& spans);
  // Continues a range left open by the line before: up to and including the
  // first `closer`, or the whole line. Returns where the line's rest begins,
  // or -1 when the closer is not on this line.
  static int ContinueRange(const QString& line, int lineStart, const QString& closer, HtmlFormat format,
                           std::vector<HtmlSpan>& spans);
  static void ColourTextLine(const QString& line, int lineStart, OpenStates& states, std::vector<HtmlSpan>& spans);
};
