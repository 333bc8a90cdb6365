/*
 * Gives a column's type name, looked up from the stored number on each call.
 */
#include "odbc/ColumnList.h"

#include "odbc/AdoColumnType.h"

HRESULT CColumnList::get_StringType(Bstr* value) {
  if (!value) return E_POINTER;
  *value = Bstr(AdoTypeName(type_));
  return S_OK;
}
