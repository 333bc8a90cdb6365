#pragma once
// CPickedProp: the base of the grid rows whose value is not typed but
// picked in a dialog that the row's "..." button opens.

#include <QObject>
#include <QString>

class CRepairPropList;
class QTreeWidgetItem;

class CPickedProp : public QObject {
  Q_OBJECT

 public:
  // Runs the row's dialog; after OK the row takes and shows the choice.
  virtual void OnClickButton() = 0;

 protected:
  CPickedProp(CRepairPropList& owner, const QString& name, const QString& value, const QString& description, int data,
              QTreeWidgetItem* group);

  // Shows a picked value, which counts as the recruiter's change.
  void ShowPicked(const QString& value);

  CRepairPropList& owner_;
  int data_;
};
