#pragma once
// Rewrites a resume text into logical lines: wrapped lines are joined again,
// sentences are split at their end, control characters become blanks and
// runs of blanks collapse. Offsets point into the unchanged text.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "parsing/AnsiText.h"
#include "parsing/ColumnLayout.h"
#include "parsing/LineRecord.h"

class TextNormalizer {
 public:
  // `text`: Windows-1252, one byte per character of the resume; `others`:
  // the letters it lacks, as ansi::FromUtf8 lists them.
  static LineSet Split(std::string_view text, std::span<const ansi::OtherLetter> others = {});
  // The same into `lines`, whose earlier lines' room the new ones take.
  static void Split(std::string_view text, std::span<const ansi::OtherLetter> others, LineSet& lines);

 private:
  TextNormalizer(std::string_view text, std::span<const ansi::OtherLetter> others, LineSet& result)
      : text_(text), others_(others), result_(result) {}

  static void SplitColumns(std::string_view text, const ColumnLayout& columns,
                           std::span<const ansi::OtherLetter> others, LineSet& lines);
  void Run();
  void Handle(std::size_t i);
  std::size_t PlainRunEnd(std::size_t i, std::uint64_t& counts) const;
  bool KeepsBlankInRun(std::size_t begin, std::size_t i) const;
  void PutRun(std::size_t begin, std::size_t end, std::uint64_t counts);
  void Count(char c);
  void HandleBlank();
  void Put(char c, std::size_t i);
  void KeepOther(std::size_t i);
  void EndLine();
  void SetGluedYearRangesApart();
  static std::size_t GluedDateStart(std::string_view line, std::size_t year);
  static bool StartsYearRange(std::string_view line, std::size_t pos);
  void DiscardLine();
  bool IsSpacedOut() const;
  void JoinSpacedLetters();

  // Every heading begins with "e": most blanks end the test here, inline in
  // the loops over the text.
  bool StartsInlineHeading(std::size_t pos) const {
    return pos < text_.size() && ansi::ToLower(text_[pos]) == 'e' && IsInlineHeadingAt(pos);
  }
  bool IsInlineHeadingAt(std::size_t pos) const;
  bool InsideListItem(std::size_t pos) const;
  bool EndsItsLine(std::size_t end) const;
  bool JoinsNextLine(std::size_t next);
  bool WrapsAtHyphen(std::size_t next) const;
  bool JoinsAsText(std::size_t next);
  static bool StartsWithEmail(std::string_view line);
  static bool StartsWithRange(std::string_view line);
  static bool IsActivitiesHeadingAlone(std::string_view line);
  bool DotContinuesSentence() const;
  bool EndsWithYearLikeNumber() const;
  bool EndsWithOpenRange(std::string_view nextLine) const;
  bool StartsRangeContinuation(std::size_t pos) const;
  bool EndsWithJoinWord() const;
  char LastNonBlank() const;
  std::size_t LineEnd(std::size_t from) const;
  // True when the line starting at `from` is empty or only blanks (or the text ends).
  bool IsBlankLine(std::size_t from) const;

  std::string_view text_;
  std::span<const ansi::OtherLetter> others_;
  std::size_t nextOther_ = 0;  // the first of others_ not yet written
  LineSet& result_;
  std::string line_;
  ansi::OtherLetters lineOthers_;
  int lineOffset_ = 0;
  int letters_ = 0;
  int digits_ = 0;
  int punctuation_ = 0;
  char previousInput_ = '\0';
  bool inlineHeadingDone_ = false;
  bool blankAfterKeptDot_ = false;
};
