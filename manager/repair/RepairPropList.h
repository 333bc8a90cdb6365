#pragma once
// CRepairPropList: the property grid of the repair form. Its rows are known
// by their data numbers (repair::Field); it tells the form which row the
// recruiter selected, never an empty selection.

#include "ui/PropertyGrid.h"

class CRepairPropList : public PropertyGrid {
  Q_OBJECT

 public:
  explicit CRepairPropList(QWidget* parent = nullptr);

 signals:
  // A row became the selected one.
  void ItemSelected(int data);
};
