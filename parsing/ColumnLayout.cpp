#include "parsing/ColumnLayout.h"

#include <algorithm>

#include "parsing/WordTables.h"

namespace {

// The left column is at least this wide; indented lines have no left column.
constexpr std::size_t kNarrowestColumn = 8;
// The blanks between the columns on a line that shows the right column's position.
constexpr std::size_t kGutter = 3;
// The lines that must show the right column's position for a block.
constexpr int kLinesOfABlock = 3;

bool IsBlankAt(std::string_view line, std::size_t length, std::size_t at) { return at >= length || line[at] == ' '; }

// Whether a line leaves the right column its place: blank at the two
// positions before it (a line that ends before it leaves it too).
bool LeavesColumn(std::string_view line, std::size_t length, std::size_t column) {
  return IsBlankAt(line, length, column - 1) && IsBlankAt(line, length, column - 2);
}

bool InTable(words::Table table, std::string_view word) {
  return std::find(table.begin(), table.end(), word) != table.end();
}

// Whether the text of a right column begins with a date: a digit, a month
// or a season ("2015 - 2019", "Jan 2020 - Present").
bool BeginsWithDate(std::string_view text) {
  if (text.empty() || ansi::IsDigit(text.front())) return true;
  std::size_t end = 0;
  while (end < text.size() && ansi::IsLetter(text[end])) ++end;
  std::string word = ansi::Lower(text.substr(0, end));
  if (word.empty()) return false;
  return InTable(words::MonthNames, word) || InTable(words::MonthAbbreviations, word) ||
         std::any_of(words::Seasons.begin(), words::Seasons.end(), [&](const auto& s) { return s.word == word; });
}

// Whether the line shows a right column at `column`: text before a gutter
// of three blanks or more that begins with no date (a job's dates set to
// the left of its title: a digit first, or a month or season with a year),
// and text beginning at `column` that is no date.
bool ShowsColumn(std::string_view line, std::size_t length, std::size_t column) {
  if (column + 1 > length || line[column] == ' ' || column < kNarrowestColumn) return false;
  for (std::size_t at = column - kGutter; at < column; ++at)
    if (line[at] != ' ') return false;
  std::string_view left = line.substr(0, column - kGutter);
  std::size_t leftStart = left.find_first_not_of(' ');
  if (leftStart == std::string_view::npos) return false;
  left.remove_prefix(leftStart);
  if (BeginsWithDate(left) && std::any_of(left.begin(), left.end(), ansi::IsDigit)) return false;
  return !BeginsWithDate(line.substr(column, length - column));
}

// Where the right column's text of a line begins when the left column's
// text runs past `column` and pushes it out of line ("… | Aug 2021 – Present
// ··········OSPF"): after the last gutter, past the column, with text after it
// and no gutter in that text. A date there ends the left text, as a job's
// dates are set to the right, and leaves the line whole. None when the line
// holds no such gutter.
std::optional<std::size_t> PushedCut(std::string_view line, std::size_t length, std::size_t column) {
  std::optional<std::size_t> right;
  for (std::size_t at = column; at < length;) {
    if (line[at] != ' ') {
      ++at;
      continue;
    }
    std::size_t end = line.find_first_not_of(' ', at);  // the line ends with no blank
    if (end - at >= kGutter) right = end;
    at = end;
  }
  if (!right) return std::nullopt;
  return BeginsWithDate(line.substr(*right, length - *right)) ? length : *right;
}

// Where a line of a block with its right column at `column` is cut in two;
// none when the line leaves the block.
std::optional<std::size_t> CutOf(std::string_view line, std::size_t length, std::size_t column) {
  if (LeavesColumn(line, length, column)) return std::min(length, column);
  return PushedCut(line, length, column);
}

// The positions where a right column may begin on a line: after a gutter.
std::vector<std::size_t> ColumnsShownBy(std::string_view line, std::size_t length) {
  std::vector<std::size_t> columns;
  for (std::size_t at = kNarrowestColumn; at < length; ++at)
    if (line[at] != ' ' && line[at - 1] == ' ' && ShowsColumn(line, length, at)) columns.push_back(at);
  return columns;
}

}  // namespace

std::vector<ColumnLayout::Line> ColumnLayout::LinesOf(std::string_view text) {
  std::vector<Line> lines;
  for (std::size_t begin = 0; begin <= text.size();) {
    std::size_t end = std::min(text.find('\n', begin), text.size());
    std::string_view line = text.substr(begin, end - begin);
    std::size_t last = line.find_last_not_of(" \r");
    lines.push_back({begin, last == std::string_view::npos ? 0 : last + 1});
    begin = end + 1;
  }
  return lines;
}

std::vector<ColumnLayout::Block> ColumnLayout::BlocksOf(std::string_view text, const std::vector<Line>& lines) {
  auto lineText = [&](std::size_t l) { return text.substr(lines[l].begin, lines[l].length); };
  std::vector<Block> blocks;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    Block best;
    int bestShown = 0;
    for (std::size_t column : ColumnsShownBy(lineText(l), lines[l].length)) {
      Block block{l, l, column};
      int shown = 0;
      for (; block.end < lines.size(); ++block.end) {
        std::string_view line = lineText(block.end);
        if (!CutOf(line, line.size(), column)) break;
        shown += ShowsColumn(line, line.size(), column);
      }
      // Lines of the right column alone above the first that shows it.
      while (block.first > 0) {
        std::string_view line = lineText(block.first - 1);
        if (line.empty() || line.find_first_not_of(' ') < column) break;
        --block.first;
      }
      if (shown > bestShown) {
        best = block;
        bestShown = shown;
      }
    }
    if (bestShown < kLinesOfABlock) continue;
    if (!blocks.empty() && best.first < blocks.back().end) best.first = blocks.back().end;
    blocks.push_back(best);
    l = best.end - 1;
  }
  return blocks;
}

namespace {

// Whether at least kLinesOfABlock lines hold a gutter: three blanks or more
// between two texts. Most texts have none, or only indented lines. Every
// third byte is looked at: a run of three blanks covers one of them.
bool EnoughGutters(std::string_view text) {
  int lines = 0;
  for (std::size_t at = 2; at < text.size(); at += 3) {
    // A blank between two other bytes is no gutter, and the next probe is
    // where the walk over it would put it.
    if (text[at] != ' ' || (text[at - 1] != ' ' && (at + 1 == text.size() || text[at + 1] != ' '))) continue;
    std::size_t first = at;
    while (first > 0 && text[first - 1] == ' ') --first;
    std::size_t after = at + 1;
    while (after < text.size() && text[after] == ' ') ++after;
    bool inner = after - first >= kGutter && first > 0 && text[first - 1] != '\n' && after < text.size() &&
                 text[after] != '\n' && text[after] != '\r';
    if (inner && ++lines >= kLinesOfABlock) return true;
    // The next probe lies two bytes past `after`, so a run that begins there is still met.
    std::size_t next = inner ? text.find('\n', after) : after;
    if (next == std::string_view::npos) break;
    at = next - 1;
  }
  return false;
}

}  // namespace

std::optional<ColumnLayout> ColumnLayout::Of(std::string_view text) {
  if (!EnoughGutters(text)) return std::nullopt;
  std::vector<Line> lines = LinesOf(text);
  std::vector<Block> blocks = BlocksOf(text, lines);
  if (blocks.empty()) return std::nullopt;
  ColumnLayout layout;
  layout.text_.reserve(text.size() + lines.size());
  layout.source_.reserve(text.size() + lines.size());
  std::size_t done = 0;
  for (const Block& block : blocks) {
    layout.Append(text, done, lines[block.first].begin);
    std::vector<std::size_t> cuts;
    for (std::size_t l = block.first; l < block.end; ++l) {
      const Line& line = lines[l];
      cuts.push_back(CutOf(text.substr(line.begin, line.length), line.length, block.column).value_or(line.length));
      layout.Append(text, line.begin, line.begin + cuts.back());
      layout.AppendBreak(line.begin + cuts.back());
    }
    for (std::size_t l = block.first; l < block.end; ++l) {
      const Line& line = lines[l];
      const std::size_t cut = cuts[l - block.first];
      if (line.length > cut) layout.Append(text, line.begin + cut, line.begin + line.length);
      layout.AppendBreak(line.begin + line.length);
    }
    done = block.end < lines.size() ? lines[block.end].begin : text.size();
  }
  layout.Append(text, done, text.size());
  return layout;
}

void ColumnLayout::Append(std::string_view text, std::size_t from, std::size_t to) {
  text_.append(text.substr(from, to - from));
  for (std::size_t at = from; at < to; ++at) source_.push_back(static_cast<std::uint32_t>(at));
}

void ColumnLayout::AppendBreak(std::size_t source) {
  text_.push_back('\n');
  source_.push_back(static_cast<std::uint32_t>(source));
}

ansi::OtherLetters ColumnLayout::Moved(std::span<const ansi::OtherLetter> others) const {
  ansi::OtherLetters moved;
  if (others.empty()) return moved;
  std::size_t size = source_.empty() ? 0 : *std::max_element(source_.begin(), source_.end()) + 1;
  std::vector<std::size_t> target(size, std::string::npos);
  for (std::size_t at = 0; at < source_.size(); ++at)
    if (text_[at] != '\n') target[source_[at]] = at;
  for (const ansi::OtherLetter& other : others)
    if (other.position < target.size() && target[other.position] != std::string::npos)
      moved.push_back({target[other.position], other.code});
  std::sort(moved.begin(), moved.end(), [](const auto& a, const auto& b) { return a.position < b.position; });
  return moved;
}
