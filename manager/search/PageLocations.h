#pragma once
// The search form's page of states and locations, in a check tree.

#include <string>

#include "com/Com.h"
#include "flow/NLFlow.h"
#include "manager/search/CriteriaPage.h"

class CCheckTreeCtrl;
class QTreeWidgetItem;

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
  // The page's choices into a saved search, and back from one.
  void SaveSearch(ISof& search) const override;
  void OpenSearch(ISof& search) override;

  // Rebuilds the tree, then clears g_bStatesChanged.
  void RefreshTree();
  // The short names of the checked states, each followed by "; ".
  std::string GetStates() const;
  // The checked locations, each followed by "; ", and each state's group
  // ended by a further "; "; a state checked with all its locations checked
  // adds nothing (the states text names it).
  std::string GetLocations() const;
  // For saving a search: adds an entry per checked location, with its
  // state's id, to `locations` (the state's own box is not stored). Errors
  // reach the caller.
  void GetValues(ISofLocations& locations) const;
  // For opening a saved search: checks exactly its locations (matched by
  // state id and by name in any case, blanks round it ignored), with their
  // states checked and expanded.
  void SetValues(ISofLocations* locations);
  void CheckLocation(LONG stateId, const std::string& location);
  void SelectAll();
  void UnselectAll();

  CCheckTreeCtrl& Tree() const { return *tree_; }

 private:
  void FillTreeLocation();
  void ShowTreeMenu(const QPoint& position);
  // The id of the state a top-level item shows; -1 when it cannot be read.
  LONG StateIdOf(const QTreeWidgetItem& state) const;

  CCheckTreeCtrl* tree_;
  ComPtr<IStates> states_;
};
