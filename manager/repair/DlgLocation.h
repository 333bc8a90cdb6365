#pragma once
// CDlgLocation: "Location", picks a state (left, "States" and "Short Name")
// and one of its locations (right). Opens on the state with the given short
// name and the location with the given name, else on the first of each.

#include <QString>

#include "com/ComPtr.h"
#include "flow/NLFlow.h"
#include "manager/repair/TwoListDlg.h"

class CDlgLocation : public CTwoListDlg {
  Q_OBJECT

 public:
  CDlgLocation(const QString& state, const QString& location, QWidget* parent = nullptr);

  // The chosen state's short name and location name, after OK.
  QString GetState() const { return first_; }
  QString GetLocation() const { return second_; }

 private:
  void LoadParents() override;
  void LoadChildren(LONG position) override;
  void ReadChoice(LONG parentPosition, LONG childPosition) override;
  ComPtr<ILocations> LocationsOf(IState& state) const;

  ComPtr<IStates> states_;
};
