#pragma once
// CSearchActionsPanel: Search, Open and Save of the search form's further
// criteria page.

#include "manager/controls/ActionsPanel.h"

class CSearchActionsPanel : public CActionsPanel {
  Q_OBJECT

 public:
  static constexpr int kSearch = 0x402;
  static constexpr int kOpen = 0x404;
  static constexpr int kSave = 0x405;

  explicit CSearchActionsPanel(QWidget* parent = nullptr);
};
