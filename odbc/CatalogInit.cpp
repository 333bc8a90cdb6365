/*
 * Builds the text of an ODBC failure, with E_FAIL printed as eight hex digits.
 */
#include "odbc/CatalogInit.h"

#include <cstdio>

std::string OdbcFailureText(const std::string& description) {
  char code[16];
  std::snprintf(code, sizeof code, "%08x", static_cast<unsigned>(E_FAIL));
  return std::string("Code = ") + code + ". Source = ODBC.\r\nDescription = " + description;
}
