#pragma once
// COdbcs (OdbcsObj): the data sources of the driver manager.

#include "common/CollectionBase.h"
#include "odbc/TQodbc.h"

class COdbcs : public ComObjectRoot, public CollectionBase<IOdbcs>, public SupportErrorInfoFor<IOdbcs> {
 public:
  using Interfaces = InterfaceList<IOdbcs, ISupportErrorInfo>;
  static constexpr const char* kProgId = "TQodbc.Odbcs.1";

  // Replaces the list with one OdbcObj per data source, named in full.
  HRESULT Init() override;
};
