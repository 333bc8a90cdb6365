#pragma once
// CFormEduSubj: page 6, the education subjects with their synonyms.

#include "manager/lookup/LookupForm.h"

class CFormEduSubj : public CLookupForm {
  Q_OBJECT

 public:
  explicit CFormEduSubj(QWidget* parent = nullptr);
};
