#include "parsing/PhraseIndex.h"

#include <algorithm>
#include <numeric>

namespace {

// A phrase's byte past its first as the trie holds it: a hyphen between two
// words as a blank.
unsigned char Joined(char c) { return c == '-' ? ' ' : static_cast<unsigned char>(c); }

// Byte order, the bytes past the first as the trie holds them.
bool JoinedLess(std::string_view a, std::string_view b) {
  if (a.empty() || b.empty() || a.front() != b.front()) return a < b;
  return std::lexicographical_compare(a.begin() + 1, a.end(), b.begin() + 1, b.end(),
                                      [](char x, char y) { return Joined(x) < Joined(y); });
}

}  // namespace

PhraseIndex::PhraseIndex(const std::vector<std::string_view>& phrases) {
  std::vector<int> sorted(phrases.size());
  std::iota(sorted.begin(), sorted.end(), 0);
  std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int b) {
    return JoinedLess(phrases[static_cast<std::size_t>(a)], phrases[static_cast<std::size_t>(b)]);
  });
  ClassifyBytes(phrases);
  Build(phrases, sorted, 0);
  blankStarts_ = std::any_of(phrases.begin(), phrases.end(), [](std::string_view p) { return p.starts_with(' '); });
  wordFirsts_ = std::all_of(phrases.begin(), phrases.end(), [](std::string_view p) {
    return p.empty() || kWordBytes[static_cast<unsigned char>(p.front())];
  });
}

// Gives each byte that some phrase has past its first a column of its own,
// the most frequent bytes the first columns, so that a row can end at its
// last child's column.
void PhraseIndex::ClassifyBytes(const std::vector<std::string_view>& phrases) {
  std::array<std::size_t, 256> counts{};
  for (std::string_view phrase : phrases)
    for (std::size_t i = 1; i < phrase.size(); ++i) ++counts[Joined(phrase[i])];
  std::array<int, 256> bytes{};
  std::iota(bytes.begin(), bytes.end(), 0);
  std::stable_sort(bytes.begin(), bytes.end(), [&](int a, int b) {
    return counts[static_cast<std::size_t>(a)] > counts[static_cast<std::size_t>(b)];
  });
  std::uint16_t column = 1;
  for (int byte : bytes)
    if (counts[static_cast<std::size_t>(byte)] > 0) classOf_[static_cast<std::size_t>(byte)] = column++;
  // A hyphen of the text goes on where a blank does.
  classOf_['-'] = classOf_[' '];
}

// The node of the phrases in `sorted` (in byte order) that share their first
// `depth` bytes, laid out before the nodes of its children. Below the root,
// a node whose phrases all go on with the same byte holds a run instead of
// edges; the root's children go to rootChildren_.
std::uint32_t PhraseIndex::Build(const std::vector<std::string_view>& phrases, std::span<const int> sorted,
                                 std::size_t depth) {
  auto phrase = [&](std::size_t i) { return phrases[static_cast<std::size_t>(sorted[i])]; };
  std::size_t i = 0;
  auto firstPhrase = static_cast<std::uint32_t>(endingPhrases_.size());
  for (; i < sorted.size() && phrase(i).size() == depth; ++i) endingPhrases_.push_back(sorted[i]);
  std::vector<std::size_t> groupStarts;
  // Below the root, a hyphen goes with the blanks.
  auto byteAt = [&](std::size_t j) {
    return depth == 0 ? static_cast<unsigned char>(phrase(j)[depth]) : Joined(phrase(j)[depth]);
  };
  for (std::size_t j = i; j < sorted.size(); ++j)
    if (j == i || byteAt(j) != byteAt(j - 1)) groupStarts.push_back(j);
  auto id = static_cast<std::uint32_t>(trie_.size());
  bool run = depth > 0 && groupStarts.size() == 1;
  auto length = static_cast<std::uint32_t>(run ? RunLength(phrases, sorted.subspan(i), depth) : 0);
  std::uint32_t width = 0;
  if (!run && depth > 0)
    for (std::size_t start : groupStarts) width = std::max<std::uint32_t>(width, classOf_[byteAt(start)] + 1U);
  trie_.resize(trie_.size() + kBytes + (run ? Words(length) + 1 : width), 0);
  trie_[id + kFirstPhrase] = firstPhrase;
  trie_[id + kPhraseCount] = static_cast<std::uint32_t>(endingPhrases_.size()) - firstPhrase;
  trie_[id + kRowWidth] = width;
  trie_[id + kRunLength] = length;
  if (run) {
    std::copy_n(phrase(i).data() + depth, length, reinterpret_cast<char*>(trie_.data() + id + kBytes));
    std::uint32_t child = Build(phrases, sorted.subspan(i), depth + length);
    trie_[id + kBytes + Words(length)] = child;
    return id;
  }
  for (std::size_t g = 0; g < groupStarts.size(); ++g) {
    std::size_t begin = groupStarts[g];
    std::size_t end = g + 1 < groupStarts.size() ? groupStarts[g + 1] : sorted.size();
    unsigned char byte = byteAt(begin);
    std::uint32_t child = Build(phrases, sorted.subspan(begin, end - begin), depth + 1);
    if (depth == 0)
      rootChildren_[byte] = child;
    else
      trie_[id + kBytes + classOf_[byte]] = child;
  }
  return id;
}

// How many bytes from `depth` on the phrases of `rest` (all longer than
// `depth`, all with the same byte there) share, with none ending before the
// last of them: the nodes they pass have one edge and no phrases.
std::size_t PhraseIndex::RunLength(const std::vector<std::string_view>& phrases, std::span<const int> rest,
                                   std::size_t depth) {
  std::string_view first = phrases[static_cast<std::size_t>(rest.front())];
  std::size_t length = 1;
  while (true) {
    std::size_t at = depth + length;
    bool goesOn = std::all_of(rest.begin(), rest.end(), [&](int p) {
      std::string_view phrase = phrases[static_cast<std::size_t>(p)];
      return phrase.size() > at && Joined(phrase[at]) == Joined(first[at]);
    });
    if (!goesOn) return length;
    ++length;
  }
}

std::vector<PhraseIndex::Match> PhraseIndex::FindAll(std::string_view text) const { return Find(text, true); }

std::vector<PhraseIndex::Match> PhraseIndex::FindEverywhere(std::string_view text) const { return Find(text, false); }

std::vector<PhraseIndex::Match> PhraseIndex::FindAll(std::string_view text, const WordStarts& starts) const {
  std::vector<Match> matches;
  FindAll(text, starts, matches);
  return matches;
}

void PhraseIndex::FindAll(std::string_view text, const WordStarts& starts, std::vector<Match>& matches) const {
  matches.clear();
  Scan(text, starts, [&](int phrase, std::size_t pos) {
    matches.push_back({phrase, static_cast<int>(pos)});
    return false;
  });
  SortMatches(matches);
}

std::vector<PhraseIndex::Match> PhraseIndex::Find(std::string_view text, bool wordStartsOnly) const {
  std::vector<Match> matches;
  Scan(text, wordStartsOnly, [&](int phrase, std::size_t pos) {
    matches.push_back({phrase, static_cast<int>(pos)});
    return false;
  });
  SortMatches(matches);
  return matches;
}

void PhraseIndex::SortMatches(std::vector<Match>& matches) {
  std::sort(matches.begin(), matches.end(),
            [](const Match& a, const Match& b) { return a.phrase != b.phrase ? a.phrase < b.phrase : a.pos < b.pos; });
}
