#include "parsing/WordIndex.h"

#include "parsing/WordTests.h"

WordIndex::WordIndex(std::span<const std::string_view> words)
    : words_(words), index_(std::vector<std::string_view>(words.begin(), words.end())) {}

// Notes in `first` the first occurrence of each word that stands as a word,
// and counts in `found` the words so noted.
auto WordIndex::FirstWholeWordVisit(std::string_view text, std::vector<std::size_t>& first, std::size_t& found) const {
  return [this, text, &first, &found](int phrase, std::size_t pos) {
    auto word = static_cast<std::size_t>(phrase);
    if (first[word] == wordtest::npos && wordtest::IsWholeWord(text, pos, words_[word].size())) {
      first[word] = pos;
      ++found;
    }
    return false;
  };
}

// The index leaves out occurrences that begin inside a word: none of them
// stands as a whole word. Occurrences come by position, so the first one of
// a word that counts is its first.
std::vector<std::size_t> WordIndex::FirstWholeWords(std::string_view text) const {
  std::vector<std::size_t> first;
  FirstWholeWords(text, first);
  return first;
}

std::size_t WordIndex::FirstWholeWords(std::string_view text, std::vector<std::size_t>& first) const {
  first.assign(words_.size(), wordtest::npos);
  std::size_t found = 0;
  index_.Scan(text, true, FirstWholeWordVisit(text, first, found));
  return found;
}

std::vector<std::size_t> WordIndex::FirstWholeWords(std::string_view text, const WordStarts& starts) const {
  std::vector<std::size_t> first(words_.size(), wordtest::npos);
  std::size_t found = 0;
  index_.Scan(text, starts, FirstWholeWordVisit(text, first, found));
  return first;
}

std::vector<std::size_t> WordIndex::FirstOccurrences(std::string_view text) const {
  std::vector<std::size_t> first(words_.size(), wordtest::npos);
  index_.Scan(text, false, [&](int phrase, std::size_t pos) {
    auto word = static_cast<std::size_t>(phrase);
    if (first[word] == wordtest::npos) first[word] = pos;
    return false;
  });
  return first;
}

bool WordIndex::ContainsAnyWord(std::string_view text) const {
  return index_.Scan(text, true, [&](int phrase, std::size_t pos) {
    return wordtest::IsWholeWord(text, pos, words_[static_cast<std::size_t>(phrase)].size());
  });
}
