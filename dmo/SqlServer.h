#pragma once
// CSqlServer (SqlServerObj): one database server; the library sets only its Name.

#include "common/RecordBase.h"
#include "dmo/TQdmo.h"

class CSqlServer : public ComObjectRoot, public RecordBase<ISqlServer>, public SupportErrorInfoFor<ISqlServer> {
 public:
  using Interfaces = InterfaceList<ISqlServer, ISupportErrorInfo>;
};
