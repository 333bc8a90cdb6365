#pragma once
// CGapListCtrl: the employment history list of the profile page. A row whose
// "Skill searched" column reads "Gap found" (a period without work) is
// written in red; every other cell keeps the record list's colours.

#include "manager/controls/RecordListCtrl.h"

class CGapListCtrl : public CRecordListCtrl {
  Q_OBJECT

 public:
  static constexpr int kSkillsColumn = 4;
  static constexpr DWORD kGapTextColor = 0x0000FF;  // red

  explicit CGapListCtrl(QWidget* parent = nullptr);

  std::optional<DWORD> OnGetCellTextColor(int row, int column) const override;
};
