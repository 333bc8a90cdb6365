#pragma once
// The search form's page of web advertisement and project.

#include "manager/search/CriteriaPage.h"

class CPageWeb : public CCriteriaPage {
  Q_OBJECT

 public:
  explicit CPageWeb(QWidget* parent = nullptr);
};
