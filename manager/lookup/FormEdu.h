#pragma once
// CFormEdu: page 7, the education levels (degree names with their
// abbreviations). Besides the lookup form's commands, Up Level and Down
// Level exchange the selected degree with its neighbour; the new order is
// kept in memory and stored by Save, or when the page goes. A full Refresh
// drops moves not saved.

#include "manager/lookup/LookupForm.h"

class CEducationLevelsTable;

class CFormEdu : public CLookupForm {
  Q_OBJECT

 public:
  // The popup menu's commands for moving a level.
  static constexpr int kUpLevel = 32846;
  static constexpr int kDownLevel = 32847;

  explicit CFormEdu(QWidget* parent = nullptr);
  // Stores moves not yet saved.
  ~CFormEdu() override;

  void OnRefresh() override;
  // Also Up Level, Down Level and Save.
  CommandState StateOf(int command) const override;
  bool OnCommand(int command) override;

  void OnUpLevel();
  void OnDownLevel();
  // Stores every change of the collection and reloads.
  void OnSave();
  // Whether moves wait for Save.
  bool IsOrderChanged() const { return orderChanged_; }

 protected:
  void UpdateMenu(QMenu& menu, CRecordListCtrl& list) override;

 private:
  CEducationLevelsTable& Levels() const;
  void Swap(int a, int b);

  bool orderChanged_ = false;
};
