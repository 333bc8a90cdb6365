#pragma once
// The search form's page of academic degree, subjects and where the education was had.

#include "manager/search/CriteriaPage.h"

class CPageEdu : public CCriteriaPage {
  Q_OBJECT

 public:
  explicit CPageEdu(QWidget* parent = nullptr);
};
