/*
 * Sets up the repair grid and passes its selection changes on as ItemSelected.
 */
#include "manager/repair/RepairPropList.h"

CRepairPropList::CRepairPropList(QWidget* parent) : PropertyGrid(parent) {
  ShowHeader(true);
  SetModifiedMarked(true);
  connect(this, &PropertyGrid::CurrentChanged, this, &CRepairPropList::ItemSelected);
}
