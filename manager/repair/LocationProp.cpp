#include "manager/repair/LocationProp.h"

#include "manager/repair/DlgLocation.h"
#include "manager/repair/RepairPropList.h"

CLocationProp::CLocationProp(QString state, QString location, CRepairPropList& owner, const QString& name,
                             const QString& value, const QString& description, int data, QTreeWidgetItem* group)
    : QObject(&owner), owner_(owner), data_(data), state_(std::move(state)), location_(std::move(location)) {
  owner.AddButton(data, name, description, value, group);
  connect(&owner, &PropertyGrid::ButtonClicked, this, [this](int id) {
    if (id == data_) OnClickButton();
  });
}

void CLocationProp::OnClickButton() {
  CDlgLocation dialog(state_, location_);
  if (dialog.exec() != QDialog::Accepted) return;
  state_ = dialog.GetState();
  location_ = dialog.GetLocation();
  owner_.SetText(data_, state_ + QStringLiteral(", ") + location_);
  owner_.MarkChanged(data_);
}
