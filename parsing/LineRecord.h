#pragma once
// The logical lines of a resume after normalisation.

#include <string>
#include <vector>

#include "parsing/AnsiText.h"
#include "parsing/WordTests.h"

struct LineRecord {
  int offset = 0;  // character offset in the resume text where the line's first character lies
  int end = 0;     // in a text read column by column, the offset after the line's last character
  int letters = 0;
  int digits = 0;
  int punctuation = 0;
  int kind = -1;              // -1, or the section whose heading the line is
  std::string text;           // normalised, Windows-1252, always ending with one blank
  ansi::OtherLetters others;  // the letters Windows-1252 lacks, by position in `text`
};

struct LineSet {
  std::vector<LineRecord> lines;
  int textLength = 0;
  std::size_t longest = 0;
  // The texts of the lines of an earlier split into this set, whose room the
  // lines of the next split take again.
  std::vector<std::string> spareTexts;

  // No lines, their texts kept as spareTexts.
  void Clear() {
    for (LineRecord& line : lines)
      if (line.text.capacity() > std::string().capacity()) spareTexts.push_back(std::move(line.text));
    lines.clear();
    textLength = 0;
    longest = 0;
  }

  int Count() const { return static_cast<int>(lines.size()); }
  // Offset of line `index`; the text's length for the line after the last.
  int OffsetOf(int index) const { return index < Count() ? lines[static_cast<std::size_t>(index)].offset : textLength; }
  // Offset after line `index` and what follows it up to the next line; the
  // end of the line itself when the next line stands before it in the text
  // (a text read column by column).
  int EndOf(int index) const {
    int next = OffsetOf(index + 1);
    const LineRecord& line = lines[static_cast<std::size_t>(index)];
    return next > line.offset ? next : line.end;
  }
  // Line `index` begins with a bullet ("• Taught math").
  bool IsBullet(int index) const { return wordtest::StartsWithBullet(lines[static_cast<std::size_t>(index)].text); }
  // Line `index` is no bullet and the one above it is: where bullets tell
  // what a job was, the head of the next job.
  bool FollowsBullets(int index) const { return index > 0 && !IsBullet(index) && IsBullet(index - 1); }
};
