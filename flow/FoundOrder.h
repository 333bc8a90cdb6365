#pragma once
// FoundOrder: the order of a found result's list that msp_SCandidateOrder
// answers as the stored ids in the wanted order, each with the rank of its
// cell (equal cells one rank): each id goes to the places the list gives it,
// places of equal cells keep the list's order, and the places whose id came
// back in no row (an empty cell, a candidate no longer stored) go last, in
// the list's order.

#include <utility>
#include <vector>

#include "com/Com.h"

class FoundOrder {
 public:
  // `ids`: the id at each place of the list, in the list's order.
  explicit FoundOrder(const std::vector<LONG>& ids);

  // Takes the next row; false when the list does not hold `id`. An id given
  // again is passed over.
  [[nodiscard]] bool Add(LONG id, LONG rank);
  // The places (from 0) in the wanted order.
  std::vector<LONG> Finish();

 private:
  void CloseRank();

  // (id, place) of every place, by id and then place.
  std::vector<std::pair<LONG, LONG>> byId_;
  std::vector<bool> placed_;
  // The places of the rank being read, and that rank.
  std::vector<LONG> rankPlaces_;
  LONG rank_ = 0;
  std::vector<LONG> order_;
};
