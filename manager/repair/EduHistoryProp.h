#pragma once
// CEduHistoryProp: the "Education" row. Its value is the education history
// passage as one line; it keeps the passage's begin and end offsets in the
// resume text and picks another passage in the education history dialog.

#include "com/Types.h"
#include "manager/repair/PickedProp.h"

class CEduHistoryProp : public CPickedProp {
  Q_OBJECT

 public:
  // The value is shown as given.
  CEduHistoryProp(LONG beginOffset, LONG endOffset, QString resumeText, CRepairPropList& owner, const QString& name,
                  const QString& value, const QString& description, int data, QTreeWidgetItem* group);

  LONG GetBeginOffset() const { return beginOffset_; }
  LONG GetEndOffset() const { return endOffset_; }
  void SetOffsets(LONG beginOffset, LONG endOffset);
  // Line feeds, carriage returns and tabs become blanks; also the tooltip.
  void SetValue(QString value);
  QString GetValueTooltip() const;
  // Runs the education history dialog; OK takes the passage from the repair
  // form shown in the main window, which highlights it and scrolls to it.
  void OnClickButton() override;

 private:
  LONG beginOffset_;
  LONG endOffset_;
  QString resumeText_;
};
