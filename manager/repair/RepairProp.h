#pragma once
// CRepairProp: a grid row whose value is typed in: a text, trimmed of white
// space at both ends when an edit ends, or a number.

#include <QObject>
#include <QVariant>

class CRepairPropList;
class QTreeWidgetItem;

class CRepairProp : public QObject {
  Q_OBJECT

 public:
  // A double `value` makes a number row, anything else a text row.
  CRepairProp(CRepairPropList& owner, const QString& name, const QVariant& value, const QString& description, int data,
              QTreeWidgetItem* group);

  int Data() const { return data_; }

 private:
  int data_;
};
