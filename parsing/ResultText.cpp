#include "parsing/ResultText.h"

#include <algorithm>

#include "parsing/AnsiText.h"

namespace result_text {

namespace {

// The byte length of the first `limit` characters of `text`.
std::size_t CutLength(const std::string& text, std::size_t limit) {
  // A text has no more characters than bytes.
  if (text.size() <= limit) return text.size();
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (count++ == limit) return i;
  }
  return text.size();
}

}  // namespace

std::string CutCharacters(const std::string& text, std::size_t limit) { return text.substr(0, CutLength(text, limit)); }

std::string CutCharacters(std::string&& text, std::size_t limit) {
  text.resize(CutLength(text, limit));
  return std::move(text);
}

// Names sorted case-insensitively: by their lower-cased work text, whose
// plain byte order is the order of ansi::CompareNoCase. The names stay in
// place; their places are sorted.
std::string JoinSorted(std::vector<std::string> names) {
  std::vector<std::string> keys;
  keys.reserve(names.size());
  for (const std::string& name : names) {
    std::string& key = keys.emplace_back(ansi::FromUtf8(name));
    for (char& c : key) c = ansi::ToLower(c);
  }
  std::vector<std::size_t> order(names.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  std::string joined;
  for (std::size_t i : order) {
    if (!joined.empty()) joined += ", ";
    joined += names[i];
  }
  return joined;
}

}  // namespace result_text
