/*
 * Supplies a version text fixed in the source, not computed at run time.
 */
#include "parsing/NLParsingVersionInfo.h"

HRESULT CNLParsingVersionInfo::GetVersion(Bstr* version) {
  if (!version) return E_POINTER;
  *version = Bstr("Version 3.04. Last build on 09/22/10");
  return S_OK;
}
