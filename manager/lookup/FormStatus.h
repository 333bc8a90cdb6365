#pragma once
// CFormStatus: page 25, the candidate statuses a recruiter gives a candidate
// and the search offers as a criterion; names are taken in CDlgOne.

#include "manager/lookup/OneListForm.h"

class CFormStatus : public COneListForm {
  Q_OBJECT

 public:
  explicit CFormStatus(QWidget* parent = nullptr);

 protected:
  bool HasCollection() const override;
  ICollectionShape& Collection() override;
  void Init() override;
  void UpdateItem(LONG position) override;
  ComPtr<IRecordShape> CreateRecord() override;
  std::string CreationFailureText() const override;
  std::vector<std::string> RowTextsOf(IRecordShape& record) override;
  Writer Ask(IRecordShape* current) override;
  void MarkChanged() override;
};
