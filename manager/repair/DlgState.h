#pragma once
// CDlgState: "JobTitle", picks an industry (left) and one of its master
// skills as the job title (right). Opens on the industry and the job title
// with the given names, else on the first of each.

#include <QString>

#include "com/ComPtr.h"
#include "flow/NLFlow.h"
#include "manager/repair/TwoListDlg.h"

class CDlgState : public CTwoListDlg {
  Q_OBJECT

 public:
  CDlgState(const QString& industry, const QString& jobTitle, QWidget* parent = nullptr);

  // The chosen industry's name and job title, after OK.
  QString GetIndustry() const { return first_; }
  QString GetJobTitle() const { return second_; }

 private:
  void LoadParents() override;
  void LoadChildren(LONG position) override;
  void ReadChoice(LONG parentPosition, LONG childPosition) override;

  ComPtr<IMasterSkills> masterSkills_;
  ComPtr<IIndustrys> industries_;
};
