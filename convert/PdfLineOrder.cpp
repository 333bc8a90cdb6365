#include "convert/PdfLineOrder.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>

namespace kvconvert {

namespace {

// Points by which two edges that a layout sets alike may differ.
constexpr double kSlack = 2.0;
// A line of a group that a cell beside it lines up with is a cell itself: at
// most this part of the group's width.
constexpr double kMostCellWidth = 0.6;
// Lines whose middles lie apart by less than this part of their height stand on one row.
constexpr double kMostRowShift = 0.3;
// The most space between a heading and the lines under it, in its line's heights.
constexpr double kMostHeadingGap = 2.0;
// The fewest lines of a column under a heading.
constexpr std::size_t kLeastColumnLines = 3;

struct Box {
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;

  void Add(const Box& other) {
    xMin = std::min(xMin, other.xMin);
    yMin = std::min(yMin, other.yMin);
    xMax = std::max(xMax, other.xMax);
    yMax = std::max(yMax, other.yMax);
  }
  double Width() const { return xMax - xMin; }
  double Height() const { return yMax - yMin; }
  bool Inside(const Box& outer) const {
    return xMin >= outer.xMin - kSlack && xMax <= outer.xMax + kSlack && yMin >= outer.yMin - kSlack &&
           yMax <= outer.yMax + kSlack;
  }
  bool OverlapsAcross(const Box& other) const { return xMin < other.xMax && other.xMin < xMax; }
};

struct Line {
  std::string_view text;
  Box box;
};

// The lines between two blank lines.
struct Group {
  std::vector<Line> lines;
  Box box;
};

std::string WithoutBlanks(std::string_view text) {
  std::string out;
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) out += c;
  return out;
}

bool IsBlankLine(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

// The page's groups of lines, each line boxed by its words; nothing when the
// words do not spell the lines.
std::optional<std::vector<Group>> GroupsOf(std::string_view pageText, const std::vector<PdfLineOrder::Word>& words) {
  std::vector<Group> groups;
  bool blankBefore = true;
  std::size_t word = 0;
  for (std::size_t start = 0; start < pageText.size();) {
    std::size_t end = std::min(pageText.find('\n', start), pageText.size());
    std::string_view text = pageText.substr(start, end - start);
    start = end + 1;
    if (IsBlankLine(text)) {
      blankBefore = true;
      continue;
    }
    const std::string letters = WithoutBlanks(text);
    std::string spelled;
    Line line{text, {}};
    for (bool first = true; spelled.size() < letters.size() && word < words.size(); ++word, first = false) {
      const PdfLineOrder::Word& w = words[word];
      spelled += WithoutBlanks(w.text);
      const Box box{w.xMin, w.yMin, w.xMax, w.yMax};
      if (first)
        line.box = box;
      else
        line.box.Add(box);
    }
    if (spelled != letters) return std::nullopt;
    if (blankBefore) {
      groups.push_back({{}, line.box});
      blankBefore = false;
    }
    groups.back().lines.push_back(line);
    groups.back().box.Add(line.box);
  }
  if (word != words.size()) return std::nullopt;
  return groups;
}

// A group inside `column`'s box, between two of its lines, in line with a
// narrow line of it (the cell of a date beside a job's title, read with the
// column's first job): a cell of the column's other jobs.
bool IsCellOf(const Group& cell, const Group& column) {
  if (!cell.box.Inside(column.box)) return false;
  const double top = cell.lines.front().box.yMin;
  if (column.lines.front().box.yMin >= top || column.lines.back().box.yMin <= top) return false;
  const double middle = (cell.box.xMin + cell.box.xMax) / 2;
  return std::any_of(column.lines.begin(), column.lines.end(), [&](const Line& line) {
    return line.box.xMin - kSlack <= middle && middle <= line.box.xMax + kSlack &&
           line.box.Width() < kMostCellWidth * column.box.Width();
  });
}

// A line that names a year ("04/2019 – Present", "2015 – 2019"): four digits
// from "19" or "20", no digit on either side.
bool NamesAYear(std::string_view text) {
  constexpr std::size_t kYearDigits = 4;
  auto digit = [&](std::size_t i) { return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); };
  for (std::size_t i = 0; i + kYearDigits <= text.size(); ++i) {
    if ((i > 0 && digit(i - 1)) || digit(i + kYearDigits)) continue;
    bool year = (text.substr(i, 2) == "19" || text.substr(i, 2) == "20") && digit(i + 2) && digit(i + 3);
    if (year) return true;
  }
  return false;
}

// A group of dates set at the right of a column's lines, in the space
// between them and the next column (a table's cell beside a job's title,
// wider than the title's lines leave): each of its lines names a year, it
// stands right of the column's lines, below its first line, and the column
// goes on under it.
bool IsDatesBeside(const Group& cell, const Group& column) {
  if (cell.box.xMin < column.box.xMax - kSlack) return false;
  if (column.lines.front().box.yMin >= cell.box.yMin || column.lines.back().box.yMin < cell.box.yMax - kSlack)
    return false;
  return std::all_of(cell.lines.begin(), cell.lines.end(), [](const Line& line) { return NamesAYear(line.text); });
}

// Two lines set on one row: their middles at about the same height.
bool OnOneRow(const Box& one, const Box& other) {
  const double middles = std::abs((one.yMin + one.yMax) - (other.yMin + other.yMax)) / 2;
  return middles < kMostRowShift * std::min(one.Height(), other.Height());
}

// The cell's lines go among the column's, by their height on the page, each
// after the lines of its row (a date set right of a job's title follows it).
void MergeInto(Group& column, const Group& cell) {
  for (const Line& line : cell.lines) {
    auto below = std::find_if(column.lines.begin(), column.lines.end(), [&](const Line& other) {
      return other.box.yMin > line.box.yMin && !OnOneRow(other.box, line.box);
    });
    column.lines.insert(below, line);
  }
}

// Another group stands between `column` and `cell` on the cell's rows (the
// jobs' column between a side column printed first and the dates set at the
// right of the jobs): the dates are no cell of the side column.
bool AnyBetween(const Group& column, const Group& cell, const std::vector<Group>& groups) {
  return std::any_of(groups.begin(), groups.end(), [&](const Group& group) {
    if (&group == &column || &group == &cell) return false;
    const bool onTheRows = group.box.yMin < cell.box.yMax && cell.box.yMin < group.box.yMax;
    return onTheRows && group.box.xMin < cell.box.xMin && group.box.xMax > column.box.xMax + kSlack;
  });
}

// The group read before the `j`th whose cell that one is: one whose box
// holds it, else the nearest on its left beside which it sets dates, read
// apart from it and with no other group between; the `j`th when none.
std::vector<Group>::iterator ColumnOf(std::vector<Group>& groups, std::size_t j) {
  const Group& cell = groups[j];
  const auto end = groups.begin() + static_cast<std::ptrdiff_t>(j);
  auto column = std::find_if(groups.begin(), end, [&](const Group& group) { return IsCellOf(cell, group); });
  if (column != end) return column;
  for (auto group = groups.begin(); group != end; ++group)
    if (IsDatesBeside(cell, *group) && (column == end || group->box.xMax > column->box.xMax)) column = group;
  // Dates read right after the lines they stand beside are read with their job already.
  if (column == end || column + 1 == end || AnyBetween(*column, cell, groups)) return end;
  return column;
}

// Cells read after their column go back into it; true when one did.
bool MergeCells(std::vector<Group>& groups) {
  bool merged = false;
  for (std::size_t j = 1; j < groups.size();) {
    auto column = ColumnOf(groups, j);
    if (column == groups.begin() + static_cast<std::ptrdiff_t>(j)) {
      ++j;
      continue;
    }
    MergeInto(*column, groups[j]);
    groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(j));
    merged = true;
  }
  return merged;
}

// `below` begins right under the one line of `heading`, at its left edge.
bool StandsUnder(const Group& below, const Group& heading) {
  const double gap = below.box.yMin - heading.box.yMax;
  return std::abs(below.box.xMin - heading.box.xMin) <= kSlack && gap >= -kSlack &&
         gap <= kMostHeadingGap * heading.box.Height();
}

// A column's lines under its heading: several lines right under it (a table's
// row of one-line cells is no column).
bool IsColumnUnder(const Group& below, const Group& heading) {
  return below.lines.size() >= kLeastColumnLines && StandsUnder(below, heading);
}

// A heading of one line read before lines of another column goes above the
// lines right under it; true when one did.
bool MoveHeadings(std::vector<Group>& groups) {
  bool moved = false;
  for (std::size_t j = 0; j + 2 < groups.size(); ++j) {
    const Group& heading = groups[j];
    const Group& next = groups[j + 1];
    if (heading.lines.size() != 1 || next.box.OverlapsAcross(heading.box) || StandsUnder(next, heading)) continue;
    auto under = std::find_if(groups.begin() + static_cast<std::ptrdiff_t>(j) + 2, groups.end(),
                              [&](const Group& group) { return IsColumnUnder(group, heading); });
    if (under == groups.end()) continue;
    Group moving = heading;
    groups.insert(under, std::move(moving));
    groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(j));
    moved = true;
  }
  return moved;
}

}  // namespace

bool PdfLineOrder::HasGroups(std::string_view pageText) {
  bool lines = false;
  bool blankAfterLines = false;
  for (std::size_t start = 0; start < pageText.size();) {
    const std::size_t end = std::min(pageText.find('\n', start), pageText.size());
    const bool blank = IsBlankLine(pageText.substr(start, end - start));
    if (!blank && blankAfterLines) return true;
    lines = lines || !blank;
    blankAfterLines = blankAfterLines || (blank && lines);
    start = end + 1;
  }
  return false;
}

std::string PdfLineOrder::Reorder(std::string_view pageText, const std::vector<Word>& words) {
  std::optional<std::vector<Group>> groups = GroupsOf(pageText, words);
  if (!groups) return std::string(pageText);
  const bool merged = MergeCells(*groups);
  const bool moved = MoveHeadings(*groups);
  if (!merged && !moved) return std::string(pageText);
  std::string text;
  for (const Group& group : *groups) {
    if (!text.empty()) text += '\n';
    for (const Line& line : group.lines) {
      text += line.text;
      text += '\n';
    }
  }
  return text;
}

}  // namespace kvconvert
