#pragma once
// The candidates the last search found, kept by the search form for the
// result form. Each search refills the same holder; the mode that asks no
// query leaves it as it was.

#include <vector>

#include "com/Com.h"
#include "flow/NLFlow.h"

class CSearchResults {
 public:
  void Fill(ComPtr<ICandidates> candidates);
  // The collection found; null before the first search.
  const ComPtr<ICandidates>& Candidates() const { return candidates_; }
  // The ids found, in order: reads every row, so meant for small results.
  std::vector<LONG> Ids() const;
  LONG Count() const;

 private:
  ComPtr<ICandidates> candidates_;
};
