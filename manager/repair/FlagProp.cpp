/*
 * Adds a check box row to the grid, which holds the state; a nonzero flag starts checked, and the
 * object is deleted with the grid.
 */
#include "manager/repair/FlagProp.h"

#include "manager/repair/RepairPropList.h"

CFlagProp::CFlagProp(CRepairPropList& owner, const QString& name, long flag, const QString& description, int data,
                     QTreeWidgetItem* group)
    : QObject(&owner), owner_(owner), data_(data) {
  owner.AddFlag(data, name, description, flag != 0, group);
}

bool CFlagProp::Value() const { return owner_.Checked(data_); }
