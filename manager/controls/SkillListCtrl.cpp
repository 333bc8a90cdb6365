/*
 * Overrides the two colour hooks of the record list, deciding by the row's item data alone, so
 * every column of a matching row looks the same.
 */
#include "manager/controls/SkillListCtrl.h"

namespace {
// The low byte is red, so 0x0000FF is pure red.
constexpr DWORD kRed = 0x0000FF;
constexpr DWORD kWhite = 0xFFFFFF;
}  // namespace

CSkillListCtrl::CSkillListCtrl(QWidget* parent) : CRecordListCtrl(parent) {}

std::optional<DWORD> CSkillListCtrl::OnGetCellTextColor(int row, int column) const {
  if (GetItemData(row) == kSearchedSkill) return kRed;
  return CRecordListCtrl::OnGetCellTextColor(row, column);
}

std::optional<DWORD> CSkillListCtrl::OnGetCellBkColor(int row, int column) const {
  if (GetItemData(row) == kSearchedSkill) return kWhite;
  return CRecordListCtrl::OnGetCellBkColor(row, column);
}
