/*
 * Hands out a fixed version text and refuses a null pointer.
 */
#include "enginedb/NLEngineVersionInfo.h"

HRESULT CNLEngineVersionInfo::GetVersion(Bstr* version) {
  if (!version) return E_POINTER;
  *version = Bstr("Version 3.20. Last build on 09/07/10");
  return S_OK;
}
