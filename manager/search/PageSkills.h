#pragma once
// The search form's page of skills and skill groups the candidates must have.

#include "manager/search/CriteriaPage.h"

class CPageSkills : public CCriteriaPage {
  Q_OBJECT

 public:
  explicit CPageSkills(QWidget* parent = nullptr);
};
