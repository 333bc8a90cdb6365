#pragma once
// CTableList (TableListObj): one table or view of a data source; the library
// sets only its Name.

#include "common/RecordBase.h"
#include "odbc/TQodbc.h"

class CTableList : public ComObjectRoot, public RecordBase<ITableList>, public SupportErrorInfoFor<ITableList> {
 public:
  using Interfaces = InterfaceList<ITableList, ISupportErrorInfo>;
};
