/*
 * Hands out a fixed version text, or E_POINTER for a null pointer.
 */
#include "odbc/OdbcVersionInfo.h"

HRESULT COdbcVersionInfo::get_Version(Bstr* version) {
  if (!version) return E_POINTER;
  *version = Bstr("Version 3.01. Last build on 12/08/10");
  return S_OK;
}
