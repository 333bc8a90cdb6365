#pragma once
// The search form's page of experience, tenure, salary, title and company.

#include "manager/search/CriteriaPage.h"

class CPageExp : public CCriteriaPage {
  Q_OBJECT

 public:
  explicit CPageExp(QWidget* parent = nullptr);
};
