#pragma once
// CMessageActionsPanel: Send, Reply and Forward of the result form's
// messages page.

#include "manager/controls/ActionsPanel.h"

class CMessageActionsPanel : public CActionsPanel {
  Q_OBJECT

 public:
  static constexpr int kSend = 0x413;
  static constexpr int kReply = 0x414;
  static constexpr int kForward = 0x415;

  explicit CMessageActionsPanel(QWidget* parent = nullptr);
};
