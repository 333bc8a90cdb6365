#pragma once
// A page of two columns flattened into plain text, as a copy of a two-column
// layout gives it: each line holds the left column's text, a run of blanks
// and the right column's text, which begins at the same position on every
// line. A reader reads such a block column by column; ColumnLayout rewrites
// the text so: each block's left column, then its right column, every other
// line as it stands.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "parsing/AnsiText.h"

class ColumnLayout {
 public:
  // The text (Windows-1252, one byte per character) read column by column,
  // or nothing when no block of two columns is found. A block has at least
  // three lines whose right column stands after three blanks or more, at a
  // position of every line of the block that is blank there, and that
  // holds more than dates (a right-aligned date column is no column, nor is
  // one of dates set to the left of each line's text). A line
  // whose left text runs past that position goes on the block: its right
  // column's text, pushed out of line, follows its last run of three blanks
  // or more (dates there are the left text's own).
  static std::optional<ColumnLayout> Of(std::string_view text);

  const std::string& Text() const { return text_; }
  // The position in the original text of the character at `position` of Text().
  std::size_t SourceOf(std::size_t position) const { return source_[position]; }
  // `others` (positions in the original text) moved to their positions in Text(), in order.
  ansi::OtherLetters Moved(std::span<const ansi::OtherLetter> others) const;

 private:
  struct Line {
    std::size_t begin = 0;
    std::size_t length = 0;  // up to its last non-blank character
  };
  struct Block {
    std::size_t first = 0;
    std::size_t end = 0;  // the line after the block
    std::size_t column = 0;
  };

  static std::vector<Line> LinesOf(std::string_view text);
  static std::vector<Block> BlocksOf(std::string_view text, const std::vector<Line>& lines);
  void Append(std::string_view text, std::size_t from, std::size_t to);
  void AppendBreak(std::size_t source);

  std::string text_;
  std::vector<std::uint32_t> source_;
};
