#pragma once
// RunCatalogInit: runs the body of a collection's Init and turns its failure
// into the collection's error: an OdbcError gives E_FAIL with
// "Code = 80004005. Source = ODBC.\r\nDescription = <the driver's text>", any
// other failure E_FAIL with "Unexpected error in function <method>.". The
// error object's source is the class's ProgID.

#include <exception>
#include <string>

#include "com/Com.h"
#include "common/MessageTable.h"
#include "odbc/OdbcError.h"

std::string OdbcFailureText(const std::string& description);

template <class Body>
HRESULT RunCatalogInit(const char* progId, const char* method, Body&& body) {
  try {
    body();
    return S_OK;
  } catch (const OdbcError& error) {
    return ReportError(progId, OdbcFailureText(error.what()), E_FAIL);
  } catch (...) {
    return ReportError(progId, MessageText(Msg::UnexpectedError, method), E_FAIL);
  }
}
