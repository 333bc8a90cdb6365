#pragma once
// CCbCandStatus: the drop-down list of candidate statuses: "Not required"
// (id -1), then the statuses of the database in their order, each with its id.

#include <QComboBox>

#include "com/Types.h"

class CCbCandStatus : public QComboBox {
  Q_OBJECT

 public:
  explicit CCbCandStatus(QWidget* parent = nullptr);

  // Refills the list from the database and selects "Not required". An error
  // stops the filling (what was added stays) and is reported as unexpected.
  void Init();
  // Init again for a list filled before, keeping the chosen status where it
  // still exists; a list never filled is left for its first fill.
  void Refill();
  // Selects the status with the id, or the first item when none has it.
  void SelectId(const LONG& id);
  // The selected status's id; 0 when nothing is selected.
  LONG GetSelectedId() const;
};
