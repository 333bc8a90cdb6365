#include "parsing/WordIndex.h"

#include "parsing/WordTests.h"

WordIndex::WordIndex(std::span<const std::string_view> words)
    : words_(words), index_(std::vector<std::string_view>(words.begin(), words.end())) {}

// The index leaves out occurrences that begin inside a word: none of them
// stands as a whole word.
std::vector<std::size_t> WordIndex::FirstWholeWords(std::string_view text) const {
  std::vector<std::size_t> first(words_.size(), wordtest::npos);
  for (const PhraseIndex::Match& match : index_.FindAll(text)) {
    auto word = static_cast<std::size_t>(match.phrase);
    auto pos = static_cast<std::size_t>(match.pos);
    if (first[word] == wordtest::npos && wordtest::IsWholeWord(text, pos, words_[word].size())) first[word] = pos;
  }
  return first;
}

std::vector<std::size_t> WordIndex::FirstOccurrences(std::string_view text) const {
  std::vector<std::size_t> first(words_.size(), wordtest::npos);
  for (const PhraseIndex::Match& match : index_.FindEverywhere(text)) {
    auto word = static_cast<std::size_t>(match.phrase);
    if (first[word] == wordtest::npos) first[word] = static_cast<std::size_t>(match.pos);
  }
  return first;
}

std::pair<std::string_view, std::size_t> WordIndex::FirstWord(std::string_view text) const {
  std::vector<std::size_t> first = FirstWholeWords(text);
  for (std::size_t word = 0; word < first.size(); ++word)
    if (first[word] != wordtest::npos) return {words_[word], first[word]};
  return {{}, wordtest::npos};
}

bool WordIndex::ContainsAnyWord(std::string_view text) const {
  for (const PhraseIndex::Match& match : index_.FindAll(text))
    if (wordtest::IsWholeWord(text, static_cast<std::size_t>(match.pos),
                              words_[static_cast<std::size_t>(match.phrase)].size()))
      return true;
  return false;
}
