/*
 * Builds a panel of three buttons, send, reply and forward, by registering each with the base
 * class on construction.
 */
#include "manager/shell/MessageActionsPanel.h"

CMessageActionsPanel::CMessageActionsPanel(QWidget* parent) : CActionsPanel(parent) {
  AddButton({"send", "send.svg", 61518, 1108, kSend, 0, 1});
  AddButton({"reply", "reply.svg", 61604, 1067, kReply, 0, 1});
  AddButton({"forward", "mail.svg", 61603, 32826, kForward, 0, 1});
}
