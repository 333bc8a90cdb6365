/*
 * Declares the COM object that reports the version text. It also offers ISupportErrorInfo, through
 * which callers ask about its error details.
 */
#pragma once
// CNLEngineVersionInfo (NLEngineVersionInfoObj): the library's version text.

#include "enginedb/NLEngineDb.h"

class CNLEngineVersionInfo : public ComObjectRoot,
                             public INLEngineVersionInfo,
                             public SupportErrorInfoFor<INLEngineVersionInfo> {
 public:
  using Interfaces = InterfaceList<INLEngineVersionInfo, ISupportErrorInfo>;

  HRESULT GetVersion(Bstr* version) override;
};
