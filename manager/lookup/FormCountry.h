#pragma once
// CFormCountry: page 17, the countries with their synonyms.

#include "manager/lookup/LookupForm.h"

class CFormCountry : public CLookupForm {
  Q_OBJECT

 public:
  explicit CFormCountry(QWidget* parent = nullptr);
};
