#pragma once
// CJobTitleProp: the "Job Title" row. It holds an industry (empty at first)
// and a job title, shows the job title and picks both in the job title
// dialog opened by its button.

#include "manager/repair/PickedProp.h"

class CJobTitleProp : public CPickedProp {
  Q_OBJECT

 public:
  CJobTitleProp(QString industry, QString jobTitle, CRepairPropList& owner, const QString& name, const QString& value,
                const QString& description, int data, QTreeWidgetItem* group);

  QString Industry() const { return industry_; }
  QString JobTitle() const { return jobTitle_; }
  void OnClickButton() override;
  // Holds and shows a stored job title, which counts as no change of the recruiter's.
  void SetJobTitle(QString jobTitle);

 private:
  QString industry_;
  QString jobTitle_;
};
