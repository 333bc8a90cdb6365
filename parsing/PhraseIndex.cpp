#include "parsing/PhraseIndex.h"

#include <algorithm>
#include <cstring>

PhraseIndex::PhraseIndex(const std::vector<std::string_view>& phrases) {
  phrases_.reserve(phrases.size());
  for (std::size_t i = 0; i < phrases.size(); ++i) {
    std::string_view phrase = phrases[i];
    phrases_.emplace_back(phrase);
    if (phrase.empty()) continue;
    std::string_view key = phrase.substr(0, kKeyBytes);
    buckets_[Key(key)].push_back(static_cast<int>(i));
    if (phrase.size() == 1)
      single_.set(static_cast<unsigned char>(phrase[0]));
    else if (phrase.size() == 2)
      pairs_.set(Pair(phrase[0], phrase[1]));
    else
      prefixes_.set(Pair(phrase[0], phrase[1]));
  }
}

std::uint32_t PhraseIndex::Key(std::string_view bytes) {
  std::uint32_t key = static_cast<std::uint32_t>(bytes.size()) << 24;
  for (std::size_t i = 0; i < bytes.size(); ++i)
    key |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
  return key;
}

std::size_t PhraseIndex::Pair(char a, char b) {
  return static_cast<std::size_t>(static_cast<unsigned char>(a)) << 8 | static_cast<unsigned char>(b);
}

std::vector<PhraseIndex::Match> PhraseIndex::FindAll(std::string_view text) const {
  std::vector<Match> matches;
  if (buckets_.empty()) return matches;
  auto collect = [&](std::size_t pos, std::size_t keyLength) {
    auto bucket = buckets_.find(Key(text.substr(pos, keyLength)));
    if (bucket == buckets_.end()) return;
    for (int index : bucket->second) {
      const std::string& phrase = phrases_[static_cast<std::size_t>(index)];
      if (phrase.size() > text.size() - pos) continue;
      if (std::memcmp(text.data() + pos, phrase.data(), phrase.size()) == 0)
        matches.push_back({index, static_cast<int>(pos)});
    }
  };
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    if (single_.test(static_cast<unsigned char>(text[pos]))) collect(pos, 1);
    if (pos + 1 >= text.size()) continue;
    std::size_t pair = Pair(text[pos], text[pos + 1]);
    if (pairs_.test(pair)) collect(pos, 2);
    if (prefixes_.test(pair) && pos + 2 < text.size()) collect(pos, kKeyBytes);
  }
  std::sort(matches.begin(), matches.end(),
            [](const Match& a, const Match& b) { return a.phrase != b.phrase ? a.phrase < b.phrase : a.pos < b.pos; });
  return matches;
}
