#pragma once
// The search form's first page: names, key words, job title, status,
// recruiter, black list, period and the project searched.

#include "com/Com.h"
#include "manager/search/CriteriaPage.h"

class CPageOther : public CCriteriaPage {
  Q_OBJECT

 public:
  explicit CPageOther(QWidget* parent = nullptr);

  // The id of the chosen project; -1 when none is chosen.
  LONG GetProjectId() const;

  void ReadCriteria(SearchCriteria& criteria) const override;
};
