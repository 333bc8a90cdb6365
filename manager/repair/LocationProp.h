#pragma once
// CLocationProp: the "Location" row. It holds a state (short name) and a
// location, shows them as "County, ST" as every window does, and picks both
// in the location dialog opened by its button.

#include "manager/repair/PickedProp.h"

class CLocationProp : public CPickedProp {
  Q_OBJECT

 public:
  CLocationProp(QString state, QString location, CRepairPropList& owner, const QString& name, const QString& value,
                const QString& description, int data, QTreeWidgetItem* group);

  QString State() const { return state_; }
  QString Location() const { return location_; }
  // Runs the location dialog; OK takes the pair and shows it.
  void OnClickButton() override;
  // Holds and shows a stored pair, which counts as no change of the recruiter's.
  void SetPlace(QString state, QString location);

 private:
  QString ShownText() const;

  QString state_;
  QString location_;
};
