/*
 * Adds one typed-in row to the grid that owns it; the value's type decides once, here, which kind
 * of row it is.
 */
#include "manager/repair/RepairProp.h"

#include "manager/repair/RepairPropList.h"

CRepairProp::CRepairProp(CRepairPropList& owner, const QString& name, const QVariant& value, const QString& description,
                         int data, QTreeWidgetItem* group)
    : QObject(&owner), data_(data) {
  // The test is for a double exactly: an int value would become a text row.
  if (value.typeId() == QMetaType::Double) {
    owner.AddNumber(data, name, description, value.toDouble(), 2, group);
    return;
  }
  owner.AddText(data, name, description, value.toString(), group);
  owner.SetTextFinisher(data, [](const QString& text) { return text.trimmed(); });
}
