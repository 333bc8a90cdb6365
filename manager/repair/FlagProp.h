#pragma once
// CFlagProp: a yes/no grid row, a check box in front of its name and no
// value text. A click on the box, a double click elsewhere on the row or the
// space key toggle it; each toggle is reported as a changed property.

#include <QObject>

class CRepairPropList;
class QTreeWidgetItem;

class CFlagProp : public QObject {
  Q_OBJECT

 public:
  CFlagProp(CRepairPropList& owner, const QString& name, long flag, const QString& description, int data,
            QTreeWidgetItem* group);

  bool Value() const;

 private:
  CRepairPropList& owner_;
  int data_;
};
