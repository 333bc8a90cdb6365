#pragma once
// CStatusActionsPanel: Save new status and Take this candidate of the result
// form's status page.

#include "manager/controls/ActionsPanel.h"

class CStatusActionsPanel : public CActionsPanel {
  Q_OBJECT

 public:
  static constexpr int kSaveStatus = 0x411;
  static constexpr int kTakeCandidate = 0x412;

  explicit CStatusActionsPanel(QWidget* parent = nullptr);
};
