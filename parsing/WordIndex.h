#pragma once
// One of the parser's fixed word tables with a phrase index over it, so that
// a line or text is searched for all the table's words in one walk instead
// of once per word. Made once per table; read-only afterwards.

#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "parsing/PhraseIndex.h"
#include "parsing/WordStarts.h"

class WordIndex {
 public:
  explicit WordIndex(std::span<const std::string_view> words);

  // For each word of the table (by its place), its first position in `text`
  // where it stands as a whole word; wordtest::npos when none.
  std::vector<std::size_t> FirstWholeWords(std::string_view text) const;
  // The same into `first`, whose storage is kept: for a search per line.
  // Returns how many of the words were found.
  std::size_t FirstWholeWords(std::string_view text, std::vector<std::size_t>& first) const;
  std::vector<std::size_t> FirstWholeWords(std::string_view text, const WordStarts& starts) const;
  // For each word of the table, its first position in `text`, as a whole
  // word or not; wordtest::npos when none.
  std::vector<std::size_t> FirstOccurrences(std::string_view text) const;
  // Whether some word of the table stands as a whole word in `text`.
  bool ContainsAnyWord(std::string_view text) const;

 private:
  auto FirstWholeWordVisit(std::string_view text, std::vector<std::size_t>& first, std::size_t& found) const;

  std::span<const std::string_view> words_;
  PhraseIndex index_;
};
