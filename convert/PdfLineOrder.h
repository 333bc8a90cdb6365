#pragma once
// A PDF page's text in the order a reader reads its columns. The PDF reader
// (Poppler) gives the page's text as groups of lines, a blank line between
// two groups, in an order of its own; in a page of two columns it may read a
// piece of a column apart from the rest of it:
//
// - a cell set to the right of a column's lines (the dates beside a job's
//   title) as a group after the column, where a reader reads it beside the
//   lines at its height;
// - a column's heading ("KEY SKILLS") as a group among the other column's
//   lines, where a reader reads it above the lines right under it.
//
// Every other page keeps its text as the reader gave it.

#include <string>
#include <string_view>
#include <vector>

namespace kvconvert {

class PdfLineOrder {
 public:
  // A word of the page as the reader placed it, in the order of the page's
  // text; the box in points, y growing down the page.
  struct Word {
    std::string text;  // UTF-8
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
    double yMax = 0;
  };

  // `pageText` (UTF-8, each line ended by a line feed) with its lines in a
  // reader's order; `words` are the words of the same text, in its order.
  // The text as it is when its words are not those of `words`.
  static std::string Reorder(std::string_view pageText, const std::vector<Word>& words);
  // Whether a blank line parts two groups of lines: Reorder leaves a text of
  // one group as it is, so its words need not be found.
  static bool HasGroups(std::string_view pageText);
};

}  // namespace kvconvert
