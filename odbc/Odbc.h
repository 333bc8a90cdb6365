#pragma once
// COdbc (OdbcObj): one data source of the list; the library sets only its Name.

#include "common/RecordBase.h"
#include "odbc/TQodbc.h"

class COdbc : public ComObjectRoot, public RecordBase<IOdbc>, public SupportErrorInfoFor<IOdbc> {
 public:
  using Interfaces = InterfaceList<IOdbc, ISupportErrorInfo>;
};
