/*
 * Holds one user's export fields: GetByUser replaces the contents with that user's rows, and
 * Update sends back the edited ones. The user's id is not kept, so the caller passes it to both.
 */
#pragma once
// CExportFields (ExportFieldsObj): a user's list of exported candidate fields.

#include "common/CollectionBase.h"
#include "flow/FillBase.h"
#include "flow/SearchInterfaces.h"
#include "flow/Type.h"

class CExportFields : public ComObjectRoot,
                      public CollectionBase<IExportFields>,
                      public SupportErrorInfoFor<IExportFields> {
 public:
  using Interfaces = InterfaceList<IExportFields, ISupportErrorInfo>;
  static constexpr const char* kProgId = "NLFlow.ExportFields.1";

  HRESULT GetByUser(LONG lUserId) override;
  HRESULT Update(LONG lUserId) override;

 private:
  IType type_;
  CFillBase fill_;
};
