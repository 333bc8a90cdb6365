#include "manager/results/GapListCtrl.h"

#include "manager/shell/StringTable.h"

namespace {

constexpr int kGapFoundText = 61597;

}  // namespace

CGapListCtrl::CGapListCtrl(QWidget* parent) : CRecordListCtrl(parent) {}

std::optional<DWORD> CGapListCtrl::OnGetCellTextColor(int row, int column) const {
  static const std::string gapFound = LoadResString(kGapFoundText);
  if (GetItemText(row, kSkillsColumn) == gapFound) return kGapTextColor;
  return CRecordListCtrl::OnGetCellTextColor(row, column);
}
