#pragma once
// The search form's page of states and locations, in a check tree.

#include "manager/search/CriteriaPage.h"

class CPageLocations : public CCriteriaPage {
  Q_OBJECT

 public:
  explicit CPageLocations(QWidget* parent = nullptr);
};
