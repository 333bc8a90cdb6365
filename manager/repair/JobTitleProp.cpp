/*
 * Keeps an industry and job title pair behind a grid row; the dialog path ends in ShowPicked,
 * which marks the row changed, while SetJobTitle only sets the text.
 */
#include "manager/repair/JobTitleProp.h"

#include "manager/repair/DlgState.h"
#include "manager/repair/RepairPropList.h"

CJobTitleProp::CJobTitleProp(QString industry, QString jobTitle, CRepairPropList& owner, const QString& name,
                             const QString& value, const QString& description, int data, QTreeWidgetItem* group)
    : CPickedProp(owner, name, value, description, data, group),
      industry_(std::move(industry)),
      jobTitle_(std::move(jobTitle)) {}

void CJobTitleProp::OnClickButton() {
  CDlgState dialog(industry_, jobTitle_);
  if (dialog.exec() != QDialog::Accepted) return;
  industry_ = dialog.GetIndustry();
  jobTitle_ = dialog.GetJobTitle();
  ShowPicked(jobTitle_);
}

// industry_ stays as it was, so the next dialog opens with the new title beside the earlier
// industry.
void CJobTitleProp::SetJobTitle(QString jobTitle) {
  jobTitle_ = std::move(jobTitle);
  owner_.SetText(data_, jobTitle_);
}
