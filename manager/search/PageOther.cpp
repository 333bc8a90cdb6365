#include "manager/search/PageOther.h"

#include <algorithm>

#include "manager/search/SearchCriteria.h"

CPageOther::CPageOther(QWidget* parent) : CCriteriaPage(parent) {}

LONG CPageOther::GetProjectId() const { return -1; }

void CPageOther::ReadCriteria(SearchCriteria& criteria) const {
  // No project chosen searches every project.
  criteria.project = std::max<LONG>(GetProjectId(), 0);
}
