#pragma once
// The candidates the last search found, kept by the search form for the
// result form. Each search refills the same holder; the mode that asks no
// query leaves it as it was.

#include <vector>

#include "com/Com.h"

class CSearchResults {
 public:
  void Fill(std::vector<LONG> ids);
  const std::vector<LONG>& Ids() const { return ids_; }
  LONG Count() const;

 private:
  std::vector<LONG> ids_;
};
