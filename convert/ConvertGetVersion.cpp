/*
 * Hands out a fixed version text and refuses a null pointer with E_POINTER.
 */
#include "convert/ConvertGetVersion.h"

HRESULT CConvertGetVersion::GetVersion(Bstr* pVErsion) {
  if (!pVErsion) return E_POINTER;
  *pVErsion = Bstr("Version 3.08. Last build on 01/05/11");
  return S_OK;
}
