/*
 * Ties one grid row to a dialog by adding its button and routing that button's clicks to the
 * derived class.
 */
#include "manager/repair/PickedProp.h"

#include "manager/repair/RepairPropList.h"

CPickedProp::CPickedProp(CRepairPropList& owner, const QString& name, const QString& value, const QString& description,
                         int data, QTreeWidgetItem* group)
    : QObject(&owner), owner_(owner), data_(data) {
  owner.AddButton(data, name, description, value, group);
  // The signal carries the clicked row's id, so each row reacts to its own alone.
  connect(&owner, &PropertyGrid::ButtonClicked, this, [this](int id) {
    if (id == data_) OnClickButton();
  });
}

void CPickedProp::ShowPicked(const QString& value) {
  owner_.SetText(data_, value);
  owner_.MarkChanged(data_);
}
