#pragma once
// CColumnList (ColumnListObj): one column of a table, with its ADO data type
// and defined size.

#include "common/RecordBase.h"
#include "odbc/TQodbc.h"

class CColumnList : public ComObjectRoot, public RecordBase<IColumnList>, public SupportErrorInfoFor<IColumnList> {
 public:
  using Interfaces = InterfaceList<IColumnList, ISupportErrorInfo>;

  KV_IMPLEMENT_PROPERTY(int, Type, type_)
  KV_IMPLEMENT_PROPERTY(LONG, Size, size_)
  // A new text naming Type; empty for a type without a name.
  HRESULT get_StringType(Bstr* value) override;

 private:
  int type_ = 0;
  LONG size_ = 0;
};
