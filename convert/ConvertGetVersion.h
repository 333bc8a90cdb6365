#pragma once
// CConvertGetVersion (ConvertGetVersionObj): the library's version text.

#include "convert/KVConvert.h"

class CConvertGetVersion : public ComObjectRoot, public IConvertGetVersion {
 public:
  using Interfaces = InterfaceList<IConvertGetVersion>;

  // "Version 3.08. Last build on 01/05/11"; never fails.
  HRESULT GetVersion(Bstr* pVErsion) override;
};
