/*
 * Sorts the list's places by id, so each row finds its places by binary search. Places gather per
 * rank and are appended in list order when the rank changes. For ids 7, 5, 7, 9, the rows 9 (rank
 * 1), 7 and 5 (rank 2) give 3, 0, 1, 2.
 */
#include "flow/FoundOrder.h"

#include <algorithm>

FoundOrder::FoundOrder(const std::vector<LONG>& ids) : placed_(ids.size(), false) {
  byId_.reserve(ids.size());
  for (std::size_t place = 0; place < ids.size(); ++place) byId_.emplace_back(ids[place], static_cast<LONG>(place));
  std::sort(byId_.begin(), byId_.end());
  order_.reserve(ids.size());
}

bool FoundOrder::Add(LONG id, LONG rank) {
  // Compares ids only, so the 0 is a filler and the search lands on the id's lowest place.
  const auto first = std::lower_bound(byId_.begin(), byId_.end(), std::make_pair(id, LONG{0}),
                                      [](const auto& a, const auto& b) { return a.first < b.first; });
  if (first == byId_.end() || first->first != id) return false;
  // Rows of one rank must arrive together; a rank that came back later would form a second group.
  if (!rankPlaces_.empty() && rank != rank_) CloseRank();
  rank_ = rank;
  // An id's places are marked together, so the first one answers for all.
  if (placed_[static_cast<std::size_t>(first->second)]) return true;
  for (auto entry = first; entry != byId_.end() && entry->first == id; ++entry) {
    placed_[static_cast<std::size_t>(entry->second)] = true;
    rankPlaces_.push_back(entry->second);
  }
  return true;
}

void FoundOrder::CloseRank() {
  std::sort(rankPlaces_.begin(), rankPlaces_.end());
  order_.insert(order_.end(), rankPlaces_.begin(), rankPlaces_.end());
  rankPlaces_.clear();
}

// Moves the result out, so call it once, after the last row.
std::vector<LONG> FoundOrder::Finish() {
  CloseRank();
  for (std::size_t place = 0; place < placed_.size(); ++place)
    if (!placed_[place]) order_.push_back(static_cast<LONG>(place));
  return std::move(order_);
}
