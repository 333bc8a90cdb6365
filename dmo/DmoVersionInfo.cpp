/*
 * Returns a fixed version text, or E_POINTER for a null target.
 */
#include "dmo/DmoVersionInfo.h"

HRESULT CDmoVersionInfo::get_Version(Bstr* version) {
  if (!version) return E_POINTER;
  *version = Bstr("Version 3.01. Last build on 02/08/07");
  return S_OK;
}
