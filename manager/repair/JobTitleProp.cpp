#include "manager/repair/JobTitleProp.h"

#include "manager/repair/DlgState.h"
#include "manager/repair/RepairPropList.h"

CJobTitleProp::CJobTitleProp(QString industry, QString jobTitle, CRepairPropList& owner, const QString& name,
                             const QString& value, const QString& description, int data, QTreeWidgetItem* group)
    : QObject(&owner), owner_(owner), data_(data), industry_(std::move(industry)), jobTitle_(std::move(jobTitle)) {
  owner.AddButton(data, name, description, value, group);
  connect(&owner, &PropertyGrid::ButtonClicked, this, [this](int id) {
    if (id == data_) OnClickButton();
  });
}

void CJobTitleProp::OnClickButton() {
  CDlgState dialog(industry_, jobTitle_);
  if (dialog.exec() != QDialog::Accepted) return;
  industry_ = dialog.GetIndustry();
  jobTitle_ = dialog.GetJobTitle();
  owner_.SetText(data_, jobTitle_);
  owner_.MarkChanged(data_);
}
