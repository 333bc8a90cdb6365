#pragma once
// Finds every occurrence of many phrases in a text in one walk over it. Built
// once per reference table; the analyser then checks each occurrence (word
// boundaries, blanked text) in the table's own order.

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class PhraseIndex {
 public:
  struct Match {
    int phrase;
    int pos;
  };

  PhraseIndex() = default;
  // Empty phrases are never found.
  explicit PhraseIndex(const std::vector<std::string_view>& phrases);

  // Every occurrence of every phrase, ordered by phrase index, then position.
  std::vector<Match> FindAll(std::string_view text) const;

 private:
  static constexpr std::size_t kKeyBytes = 3;
  static std::uint32_t Key(std::string_view bytes);
  static std::size_t Pair(char a, char b);

  std::vector<std::string> phrases_;
  std::unordered_map<std::uint32_t, std::vector<int>> buckets_;
  std::bitset<256> single_;
  std::bitset<65536> pairs_;
  std::bitset<65536> prefixes_;
};
