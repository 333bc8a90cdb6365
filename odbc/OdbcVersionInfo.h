#pragma once
// COdbcVersionInfo (OdbcVersionInfoObj): the library's version text.

#include "odbc/TQodbc.h"

class COdbcVersionInfo : public ComObjectRoot, public IOdbcVersionInfo, public SupportErrorInfoFor<IOdbcVersionInfo> {
 public:
  using Interfaces = InterfaceList<IOdbcVersionInfo, ISupportErrorInfo>;

  // "Version 3.01. Last build on 12/08/10"; never fails.
  HRESULT get_Version(Bstr* version) override;
};
