#pragma once
// The search form's page of states and locations, in a check tree.

#include <string>

#include "com/Com.h"
#include "flow/NLFlow.h"
#include "manager/search/CriteriaPage.h"

class CCheckTreeCtrl;

// Set at program start and by the states and locations editor: the next
// refresh rebuilds the tree and clears the flag.
extern int g_bStatesChanged;

class CPageLocations : public CCriteriaPage {
  Q_OBJECT

 public:
  explicit CPageLocations(QWidget* parent = nullptr);

  // Unchecks every state and location.
  void Reset() override;
  // Rebuilds the tree while g_bStatesChanged is set.
  void OnRefresh() override;
  void ReadCriteria(SearchCriteria& criteria) const override;

  // Rebuilds the tree, then clears g_bStatesChanged.
  void RefreshTree();
  // The short names of the checked states, each followed by "; ".
  std::string GetStates() const;
  // The checked locations, each followed by "; ", and each state's group
  // ended by a further "; "; a state checked with all its locations checked
  // adds nothing (the states text names it).
  std::string GetLocations() const;
  void SelectAll();
  void UnselectAll();

  CCheckTreeCtrl& Tree() const { return *tree_; }

 private:
  void FillTreeLocation();
  void ShowTreeMenu(const QPoint& position);

  CCheckTreeCtrl* tree_;
  ComPtr<IStates> states_;
};
