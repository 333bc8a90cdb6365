/*
 * Gives each hook an empty body, so that a criteria page overrides only what it needs.
 */
#include "manager/search/CriteriaPage.h"

CCriteriaPage::CCriteriaPage(QWidget* parent) : QWidget(parent) {}

void CCriteriaPage::Reset() {}

void CCriteriaPage::OnRefresh() {}

void CCriteriaPage::ReadCriteria(SearchCriteria&) const {}

void CCriteriaPage::SaveSearch(ISof&) const {}

void CCriteriaPage::OpenSearch(ISof&) {}
