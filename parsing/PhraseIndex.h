#pragma once
// Finds the occurrences of many phrases in a text in one walk over it. Built
// once per reference table as a trie of the phrases' bytes, so a search costs
// one step per byte of the text that could still lead to a phrase, however
// many phrases share a beginning; the analyser then checks each occurrence
// (word boundaries, blanked text) in the table's own order.

#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "parsing/WordStarts.h"

class PhraseIndex {
 public:
  struct Match {
    int phrase;
    int pos;
  };

  PhraseIndex() = default;
  // Empty phrases are never found.
  explicit PhraseIndex(const std::vector<std::string_view>& phrases);

  // Every occurrence of every phrase that neither begins nor ends inside a
  // word, ordered by phrase index, then position. An occurrence begins inside
  // a word when the byte before it and its first byte are both letters or
  // digits, and ends inside one when its last byte and the byte after it
  // are: every caller wants a letter or digit neither right before nor right
  // after a name it counts, so such an occurrence could never count. Past a
  // phrase's first byte a hyphen and a blank stand for each other
  // ("speech-language pathologist" is an occurrence of "speech language
  // pathologist").
  std::vector<Match> FindAll(std::string_view text) const;
  // Every occurrence of every phrase, inside words too, in the same order.
  std::vector<Match> FindEverywhere(std::string_view text) const;

  // The occurrences FindAll (or, without wordStartsOnly, FindEverywhere)
  // finds, given to `visit(phrase, pos)` in the order of their positions,
  // with nothing collected or sorted; a visit that returns true ends the
  // search. True when a visit ended it.
  template <class Visit>
  bool Scan(std::string_view text, bool wordStartsOnly, Visit&& visit) const;
  // The occurrences Scan with wordStartsOnly finds that begin at `pos` alone.
  template <class Visit>
  bool ScanAt(std::string_view text, std::size_t pos, Visit&& visit) const;
  // Whether `phrase` stands at `pos` of `text` as the searches find it: byte
  // for byte, or with a hyphen for a blank or a blank for a hyphen.
  static bool StandsAt(std::string_view text, std::size_t pos, std::string_view phrase);
  // FindAll and Scan with wordStartsOnly, for a text whose starts are known.
  std::vector<Match> FindAll(std::string_view text, const WordStarts& starts) const;
  // The same into `matches`, whose storage is kept.
  void FindAll(std::string_view text, const WordStarts& starts, std::vector<Match>& matches) const;
  template <class Visit>
  bool Scan(std::string_view text, const WordStarts& starts, Visit&& visit) const;

 private:
  // The trie lies in trie_ node after node, each node where the walk from
  // its parent goes on: its phrases (those that end here: the first of them
  // in endingPhrases_, and their count), the width of its row and the length
  // of its run, then either its run: the bytes that every phrase through it
  // goes on with (four to a word) and the node after them, or its row: its
  // children by the column of their byte (classOf_), up to its last child's,
  // so a step finds its child in one read; a leaf has neither. A run stands
  // for a chain of nodes of one edge and no phrases, which a walk then passes
  // in one comparison. A node is named by its place in trie_; the root's is
  // 0, and its children by byte are in rootChildren_.
  static constexpr std::size_t kFirstPhrase = 0;
  static constexpr std::size_t kPhraseCount = 1;
  static constexpr std::size_t kRowWidth = 2;
  static constexpr std::size_t kRunLength = 3;
  static constexpr std::size_t kBytes = 4;  // of the run, or the row of children
  static std::size_t Words(std::uint32_t bytes) { return (bytes + 3) / 4; }
  const std::uint32_t* RootChildren() const { return rootChildren_.data(); }

  std::vector<Match> Find(std::string_view text, bool wordStartsOnly) const;
  template <class Visit>
  bool ScanWordFirsts(std::string_view text, Visit& visit) const;
  static void SortMatches(std::vector<Match>& matches);
  // Kept inline in each search loop: a call per walk costs as much as a
  // short walk.
  template <class Visit>
  [[gnu::always_inline]] bool Walk(std::uint32_t id, std::string_view text, std::size_t pos, bool wordsOnly,
                                   Visit& visit) const;
  static constexpr const std::array<bool, 256>& kWordBytes = WordStarts::kWordBytes;
  static bool EndsInsideWord(std::string_view text, std::size_t end);
  // Whether `text` begins with the run's bytes; runs are short, shorter than a call of memcmp takes.
  static bool RunMatches(const char* text, const std::uint32_t* run, std::uint32_t length) {
    return RunMatches(text, reinterpret_cast<const char*>(run), length);
  }
  // The same, of bytes.
  static bool RunMatches(const char* text, const char* bytes, std::size_t length);
  static bool IsBlankOrHyphen(char c) { return c == ' ' || c == '-'; }
  static const unsigned char* WordEnd(const bool* wordBytes, const unsigned char* at, const unsigned char* end);
  std::uint32_t Build(const std::vector<std::string_view>& phrases, std::span<const int> sorted, std::size_t depth);
  static std::size_t RunLength(const std::vector<std::string_view>& phrases, std::span<const int> rest,
                               std::size_t depth);
  void ClassifyBytes(const std::vector<std::string_view>& phrases);

  std::vector<std::uint32_t> trie_;  // empty without phrases
  std::vector<int> endingPhrases_;
  std::array<std::uint32_t, 256> rootChildren_{};  // 0 for none
  // The column of a byte in the rows of children: 0, always empty, for the
  // bytes no phrase has past its first.
  std::array<std::uint16_t, 256> classOf_{};
  bool blankStarts_ = false;  // some phrase begins with a blank
  bool wordFirsts_ = false;   // every phrase begins with a letter or digit
};

template <class Visit>
bool PhraseIndex::Scan(std::string_view text, bool wordStartsOnly, Visit&& visit) const {
  if (trie_.empty()) return false;
  if (wordStartsOnly && wordFirsts_) return ScanWordFirsts(text, visit);
  const std::uint32_t* rootChildren = RootChildren();
  const auto* begin = reinterpret_cast<const unsigned char*>(text.data());
  const unsigned char* end = begin + text.size();
  // With wordStartsOnly, every position is a start but those after the first
  // byte of a run of letters and digits.
  for (const unsigned char* at = begin; at < end;) {
    unsigned char byte = *at;
    if (std::uint32_t child = rootChildren[byte]) {
      auto pos = static_cast<std::size_t>(at - begin);
      if (Walk(child, text, pos, wordStartsOnly, visit)) return true;
    }
    ++at;
    if (wordStartsOnly && kWordBytes[byte]) at = WordEnd(kWordBytes.data(), at, end);
  }
  return false;
}

// Scan with wordStartsOnly when every phrase begins with a letter or digit:
// only the first bytes of runs of them are starts, found eight at once.
template <class Visit>
bool PhraseIndex::ScanWordFirsts(std::string_view text, Visit& visit) const {
  const std::uint32_t* rootChildren = RootChildren();
  const char* data = text.data();
  unsigned previousWord = 0;  // whether the byte before is a letter or digit
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    unsigned word = WordStarts::WordByteBits(data + i);
    for (unsigned firsts = word & ~(word << 1 | previousWord); firsts != 0; firsts &= firsts - 1) {
      std::size_t pos = i + static_cast<unsigned>(std::countr_zero(firsts));
      if (std::uint32_t child = rootChildren[static_cast<unsigned char>(data[pos])])
        if (Walk(child, text, pos, true, visit)) return true;
    }
    previousWord = word >> 7;
  }
  for (; i < text.size(); ++i) {
    auto byte = static_cast<unsigned char>(data[i]);
    unsigned word = kWordBytes[byte];
    if (word && !previousWord)
      if (std::uint32_t child = rootChildren[byte])
        if (Walk(child, text, i, true, visit)) return true;
    previousWord = word;
  }
  return false;
}

template <class Visit>
bool PhraseIndex::ScanAt(std::string_view text, std::size_t pos, Visit&& visit) const {
  if (trie_.empty() || pos >= text.size()) return false;
  std::uint32_t child = RootChildren()[static_cast<unsigned char>(text[pos])];
  return child != 0 && Walk(child, text, pos, true, visit);
}

template <class Visit>
bool PhraseIndex::Scan(std::string_view text, const WordStarts& starts, Visit&& visit) const {
  if (trie_.empty()) return false;
  // The starts leave out blanks, where such a phrase may begin.
  if (blankStarts_) return Scan(text, true, visit);
  const std::uint32_t* rootChildren = RootChildren();
  for (std::uint32_t pos : starts.Positions())
    if (std::uint32_t child = rootChildren[static_cast<unsigned char>(text[pos])])
      if (Walk(child, text, pos, true, visit)) return true;
  return false;
}

// The end of the run of letters and digits at `at`, four bytes a step
// while four are left.
inline const unsigned char* PhraseIndex::WordEnd(const bool* wordBytes, const unsigned char* at,
                                                 const unsigned char* end) {
  while (end - at >= 4 && wordBytes[at[0]] && wordBytes[at[1]] && wordBytes[at[2]] && wordBytes[at[3]]) at += 4;
  while (at < end && wordBytes[*at]) ++at;
  return at;
}

inline bool PhraseIndex::RunMatches(const char* text, const char* bytes, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i)
    if (text[i] != bytes[i] && !(IsBlankOrHyphen(text[i]) && IsBlankOrHyphen(bytes[i]))) return false;
  return true;
}

inline bool PhraseIndex::StandsAt(std::string_view text, std::size_t pos, std::string_view phrase) {
  if (text.compare(pos, phrase.size(), phrase) == 0) return true;
  if (pos > text.size() || text.size() - pos < phrase.size()) return false;
  return RunMatches(text.data() + pos, phrase.data(), phrase.size());
}

// Whether the bytes before and at `end` are both letters or digits.
inline bool PhraseIndex::EndsInsideWord(std::string_view text, std::size_t end) {
  return end < text.size() && kWordBytes[static_cast<unsigned char>(text[end - 1])] &&
         kWordBytes[static_cast<unsigned char>(text[end])];
}

// The phrases that start at `pos`, from the root's child for its first byte;
// with wordsOnly, not those that end inside a word.
template <class Visit>
inline bool PhraseIndex::Walk(std::uint32_t id, std::string_view text, std::size_t pos, bool wordsOnly,
                              Visit& visit) const {
  for (std::size_t next = pos + 1; id != 0; ++next) {
    const std::uint32_t* node = trie_.data() + id;
    std::uint32_t phraseCount = node[kPhraseCount];
    if (phraseCount > 0 && !(wordsOnly && EndsInsideWord(text, next)))
      for (std::uint32_t p = node[kFirstPhrase]; p < node[kFirstPhrase] + phraseCount; ++p)
        if (visit(endingPhrases_[p], pos)) return true;
    if (next == text.size()) break;
    if (std::uint32_t run = node[kRunLength]) {
      if (text.size() - next < run || !RunMatches(text.data() + next, node + kBytes, run)) break;
      id = node[kBytes + Words(run)];
      next += run - 1;
    } else {
      std::uint32_t column = classOf_[static_cast<unsigned char>(text[next])];
      if (column >= node[kRowWidth]) break;
      id = node[kBytes + column];
    }
  }
  return false;
}
