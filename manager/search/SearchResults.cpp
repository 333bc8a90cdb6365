#include "manager/search/SearchResults.h"

void CSearchResults::Fill(std::vector<LONG> ids) { ids_ = std::move(ids); }

LONG CSearchResults::Count() const { return static_cast<LONG>(ids_.size()); }
