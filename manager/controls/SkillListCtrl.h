#pragma once
// CSkillListCtrl: the skills list of the result page and the repair form. A
// row whose item data is -100 (a searched skill) is drawn in red on white;
// the other rows keep the record list's colours.

#include "manager/controls/RecordListCtrl.h"

class CSkillListCtrl : public CRecordListCtrl {
  Q_OBJECT

 public:
  static constexpr DWORD kSearchedSkill = static_cast<DWORD>(-100);

  explicit CSkillListCtrl(QWidget* parent = nullptr);

  std::optional<DWORD> OnGetCellTextColor(int row, int column) const override;
  std::optional<DWORD> OnGetCellBkColor(int row, int column) const override;
};
