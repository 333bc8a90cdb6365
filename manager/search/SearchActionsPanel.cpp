/*
 * Fills the base panel in the constructor with three buttons, in the order search, open, save,
 * each with its own command number.
 */
#include "manager/search/SearchActionsPanel.h"

#include "manager/controls/StringIds.h"

CSearchActionsPanel::CSearchActionsPanel(QWidget* parent) : CActionsPanel(parent) {
  AddButton({"search", "search.svg", str::kSearch, str::kSearchCandidates, kSearch, 0, 1});
  AddButton({"open", "folder-open.svg", str::kOpen, str::kOpenFilterSettings, kOpen, 0, 1});
  AddButton({"save", "save.svg", str::kSave, str::kSaveFilterSettings, kSave, 0, 1});
}
