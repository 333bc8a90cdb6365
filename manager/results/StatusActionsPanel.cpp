/*
 * Gives the base panel two buttons, each with its icon, one string used twice and its command id.
 */
#include "manager/results/StatusActionsPanel.h"

#include "manager/controls/StringIds.h"

CStatusActionsPanel::CStatusActionsPanel(QWidget* parent) : CActionsPanel(parent) {
  AddButton({"saveStatus", "tag.svg", str::kSaveNewStatus, str::kSaveNewStatus, kSaveStatus, 0, 1});
  AddButton({"takeCandidate", "handshake.svg", str::kTakeCandidate, str::kTakeCandidate, kTakeCandidate, 1, 1});
}
