#pragma once
// CDmoVersionInfo (DmoVersionInfoObj): the library's version text.

#include "dmo/TQdmo.h"

class CDmoVersionInfo : public ComObjectRoot, public IDmoVersionInfo, public SupportErrorInfoFor<IDmoVersionInfo> {
 public:
  using Interfaces = InterfaceList<IDmoVersionInfo, ISupportErrorInfo>;

  // "Version 3.01. Last build on 02/08/07"; never fails.
  HRESULT get_Version(Bstr* version) override;
};
