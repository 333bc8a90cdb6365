#pragma once
// CFormName: page 23, the first names with their nicknames. Unlike the other
// lookup pages it is made when the main window starts and lives until the
// program ends; it fills its lists the first time it is shown, and later only
// on Refresh.

#include "manager/lookup/LookupForm.h"

class CFormName : public CLookupForm {
  Q_OBJECT

 public:
  explicit CFormName(QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;
  const char* RefreshOperation() const override { return "Refresh()"; }

 private:
  bool filled_ = false;
};
