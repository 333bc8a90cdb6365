/*
 * Adds three buttons whose ids come back through the panel's Message signal, by which CPageMessage
 * chooses the handler.
 */
#include "manager/results/MessageActionsPanel.h"

#include "manager/controls/StringIds.h"

CMessageActionsPanel::CMessageActionsPanel(QWidget* parent) : CActionsPanel(parent) {
  AddButton({"send", "send.svg", str::kSend, str::kSendInternalMessage, kSend, 0, 1});
  AddButton({"reply", "reply.svg", str::kReply, str::kReplyInternalMessage, kReply, 0, 1});
  AddButton({"forward", "mail.svg", str::kForward, str::kForwardInternalMessage, kForward, 0, 1});
}
