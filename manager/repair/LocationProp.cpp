/*
 * Keeps a state and location pair behind a grid row, and rebuilds the row's text from both
 * whenever a dialog or a stored value replaces them.
 */
#include "manager/repair/LocationProp.h"

#include "manager/controls/ClientFormats.h"
#include "manager/repair/DlgLocation.h"
#include "manager/repair/RepairPropList.h"

// The row first shows `value` as passed, not ShownText(), so the caller must pass text that
// matches the pair.
CLocationProp::CLocationProp(QString state, QString location, CRepairPropList& owner, const QString& name,
                             const QString& value, const QString& description, int data, QTreeWidgetItem* group)
    : CPickedProp(owner, name, value, description, data, group),
      state_(std::move(state)),
      location_(std::move(location)) {}

void CLocationProp::OnClickButton() {
  CDlgLocation dialog(state_, location_);
  // Cancelling returns before either member is touched, so the pair and the shown text stay in
  // step.
  if (dialog.exec() != QDialog::Accepted) return;
  state_ = dialog.GetState();
  location_ = dialog.GetLocation();
  ShowPicked(ShownText());
}

void CLocationProp::SetPlace(QString state, QString location) {
  state_ = std::move(state);
  location_ = std::move(location);
  owner_.SetText(data_, ShownText());
}

QString CLocationProp::ShownText() const {
  return QString::fromStdString(JoinWithComma(location_.toStdString(), state_.toStdString()));
}
