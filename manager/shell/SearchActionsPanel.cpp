/*
 * Fills the actions panel with three buttons, in the order search, open and save.
 */
#include "manager/shell/SearchActionsPanel.h"

CSearchActionsPanel::CSearchActionsPanel(QWidget* parent) : CActionsPanel(parent) {
  AddButton({"search", "search.svg", 61452, 61718, kSearch, 0, 1});
  AddButton({"open", "folder-open.svg", 61716, 61717, kOpen, 0, 1});
  AddButton({"save", "save.svg", 61455, 61719, kSave, 0, 1});
}
