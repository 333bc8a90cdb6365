/*
 * Picks a cell's text colour by comparing its row's skills column with a string resource that is
 * loaded once, on first use.
 */
#include "manager/results/GapListCtrl.h"

#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"

CGapListCtrl::CGapListCtrl(QWidget* parent) : CRecordListCtrl(parent) {}

std::optional<DWORD> CGapListCtrl::OnGetCellTextColor(int row, int column) const {
  static const std::string gapFound = LoadResString(str::kGapFound);
  if (GetItemText(row, kSkillsColumn) == gapFound) return kGapTextColor;
  return CRecordListCtrl::OnGetCellTextColor(row, column);
}
