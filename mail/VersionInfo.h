#pragma once
// CVersionInfo (VersionInfoObj): the library's version text.

#include "mail/KVmail.h"

class CVersionInfo : public ComObjectRoot, public IVersionInfo {
 public:
  using Interfaces = InterfaceList<IVersionInfo>;

  // Always "Version 1.1 Beta. Last build on 04/08/10".
  HRESULT GetVersion(Bstr* version) override;
};
