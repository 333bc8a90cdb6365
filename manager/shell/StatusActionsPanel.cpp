/*
 * Adds two buttons to the actions panel: save the status and take the candidate.
 */
#include "manager/shell/StatusActionsPanel.h"

CStatusActionsPanel::CStatusActionsPanel(QWidget* parent) : CActionsPanel(parent) {
  AddButton({"saveStatus", "tag.svg", 61720, 61720, kSaveStatus, 0, 1});
  AddButton({"takeCandidate", "handshake.svg", 61721, 61721, kTakeCandidate, 1, 1});
}
