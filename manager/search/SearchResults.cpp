/*
 * Keeps one collection and reads it on request; while it is null, the count is 0 and there are no
 * ids.
 */
#include "manager/search/SearchResults.h"

#include "manager/search/SearchCriteria.h"

void CSearchResults::Fill(ComPtr<ICandidates> candidates) { candidates_ = std::move(candidates); }

std::vector<LONG> CSearchResults::Ids() const {
  if (!candidates_) return {};
  return CandidateIds(*candidates_.Get());
}

LONG CSearchResults::Count() const {
  LONG count = 0;
  if (candidates_) ThrowIfFailed(candidates_->get_Count(&count));
  return count;
}
