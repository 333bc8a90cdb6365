/*
 * Hands out a fixed version text; a null target gives E_POINTER.
 */
#include "mail/VersionInfo.h"

HRESULT CVersionInfo::GetVersion(Bstr* version) {
  if (!version) return E_POINTER;
  *version = Bstr("Version 1.1 Beta. Last build on 04/08/10");
  return S_OK;
}
