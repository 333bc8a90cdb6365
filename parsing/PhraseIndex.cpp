#include "parsing/PhraseIndex.h"

#include <algorithm>
#include <numeric>

PhraseIndex::PhraseIndex(const std::vector<std::string_view>& phrases) {
  std::vector<int> sorted(phrases.size());
  std::iota(sorted.begin(), sorted.end(), 0);
  std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int b) {
    return phrases[static_cast<std::size_t>(a)] < phrases[static_cast<std::size_t>(b)];
  });
  Build(phrases, sorted, 0);
  blankStarts_ = std::any_of(phrases.begin(), phrases.end(), [](std::string_view p) { return p.starts_with(' '); });
  for (Node& node : nodes_) {
    if (node.edgeCount <= kMostScannedEdges && &node != &nodes_.front()) continue;
    node.table = static_cast<std::uint32_t>(tables_.size());
    auto& row = tables_.emplace_back();
    row.fill(0);
    for (std::uint32_t e = node.firstEdge; e < node.firstEdge + node.edgeCount; ++e)
      row[edgeBytes_[e]] = edgeTargets_[e];
  }
}

// The node of the phrases in `sorted` (in byte order) that share their first
// `depth` bytes; its edges are laid out together before its children are built.
std::uint32_t PhraseIndex::Build(const std::vector<std::string_view>& phrases, std::span<const int> sorted,
                                 std::size_t depth) {
  auto id = static_cast<std::uint32_t>(nodes_.size());
  nodes_.emplace_back();
  auto phrase = [&](std::size_t i) { return phrases[static_cast<std::size_t>(sorted[i])]; };
  std::size_t i = 0;
  nodes_[id].firstPhrase = static_cast<std::uint32_t>(endingPhrases_.size());
  for (; i < sorted.size() && phrase(i).size() == depth; ++i) endingPhrases_.push_back(sorted[i]);
  nodes_[id].phraseCount = static_cast<std::uint32_t>(endingPhrases_.size()) - nodes_[id].firstPhrase;
  std::vector<std::size_t> groupStarts;
  for (std::size_t j = i; j < sorted.size(); ++j)
    if (j == i || phrase(j)[depth] != phrase(j - 1)[depth]) groupStarts.push_back(j);
  auto firstEdge = static_cast<std::uint32_t>(edgeBytes_.size());
  nodes_[id].firstEdge = firstEdge;
  nodes_[id].edgeCount = static_cast<std::uint32_t>(groupStarts.size());
  edgeBytes_.resize(edgeBytes_.size() + groupStarts.size());
  edgeTargets_.resize(edgeTargets_.size() + groupStarts.size());
  for (std::size_t g = 0; g < groupStarts.size(); ++g) {
    std::size_t begin = groupStarts[g];
    std::size_t end = g + 1 < groupStarts.size() ? groupStarts[g + 1] : sorted.size();
    edgeBytes_[firstEdge + g] = static_cast<unsigned char>(phrase(begin)[depth]);
    std::uint32_t child = Build(phrases, sorted.subspan(begin, end - begin), depth + 1);
    edgeTargets_[firstEdge + g] = child;
  }
  return id;
}

std::vector<PhraseIndex::Match> PhraseIndex::FindAll(std::string_view text) const { return Find(text, true); }

std::vector<PhraseIndex::Match> PhraseIndex::FindEverywhere(std::string_view text) const { return Find(text, false); }

std::vector<PhraseIndex::Match> PhraseIndex::FindAll(std::string_view text, const WordStarts& starts) const {
  std::vector<Match> matches;
  Scan(text, starts, [&](int phrase, std::size_t pos) {
    matches.push_back({phrase, static_cast<int>(pos)});
    return false;
  });
  SortMatches(matches);
  return matches;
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
