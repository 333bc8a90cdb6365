#pragma once
// CExportField (ExportFieldObj): one candidate field of a user's export, its
// position and whether it is written.

#include "common/RecordBase.h"
#include "flow/SearchInterfaces.h"

class CExportField : public ComObjectRoot, public RecordBase<IExportField>, public SupportErrorInfoFor<IExportField> {
 public:
  using Interfaces = InterfaceList<IExportField, ISupportErrorInfo>;

  KV_IMPLEMENT_PROPERTY(SHORT, Order, order_)
  KV_IMPLEMENT_PROPERTY(LONG, Include, include_)

 private:
  SHORT order_ = 0;
  LONG include_ = 1;
};
