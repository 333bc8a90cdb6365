#pragma once
// CFormIndustry: page 22, the industries with their Active flag (whether the
// industry takes part in parsing), taken in CDlgIndustry.

#include "manager/lookup/OneListForm.h"

class CFormIndustry : public COneListForm {
  Q_OBJECT

 public:
  explicit CFormIndustry(QWidget* parent = nullptr);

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
  const char* EditReadOperation() const override { return "OnEdit(0)"; }
};
