/*
 * Exposes the version text as a COM object with one method, listing ISupportErrorInfo beside its
 * own interface.
 */
#pragma once
// CNLParsingVersionInfo (NLParsingVersionInfoObj): the library's version text.

#include "parsing/KVParsing.h"

class CNLParsingVersionInfo : public ComObjectRoot,
                              public INLParsingVersionInfo,
                              public SupportErrorInfoFor<INLParsingVersionInfo> {
 public:
  using Interfaces = InterfaceList<INLParsingVersionInfo, ISupportErrorInfo>;

  // A null `version` gives E_POINTER; otherwise its content is replaced.
  HRESULT GetVersion(Bstr* version) override;
};
