/*
 * Owns one ODBC handle from allocation to release and turns failed return codes into exceptions.
 * The diagnostics belong to the latest call on the handle, so Check has to follow the call it
 * judges before the handle is used again.
 */
#include "odbc/OdbcHandle.h"

#include <iterator>

#include "odbc/OdbcText.h"

OdbcHandle::OdbcHandle(SQLSMALLINT type, SQLHANDLE parent) : type_(type) {
  SQLRETURN result = SQLAllocHandle(type, parent, &handle_);
  if (!SQL_SUCCEEDED(result)) {
    handle_ = SQL_NULL_HANDLE;
    throw OdbcError(type == SQL_HANDLE_ENV ? "The ODBC driver manager gave no environment handle."
                                           : "The ODBC driver manager gave no handle.");
  }
}

OdbcHandle::~OdbcHandle() {
  if (handle_ != SQL_NULL_HANDLE) SQLFreeHandle(type_, handle_);
}

void OdbcHandle::Check(SQLRETURN result, const char* call) const {
  if (SQL_SUCCEEDED(result) || result == SQL_NO_DATA) return;
  std::string text = Diagnostics();
  // With no diagnostic record to quote, the call's name stands in, as in "SQLConnect failed."
  throw OdbcError(text.empty() ? std::string(call) + " failed." : text);
}

std::string OdbcHandle::Diagnostics() const {
  std::string text;
  // ODBC numbers diagnostic records from 1; the first number without a record ends the loop.
  for (SQLSMALLINT record = 1;; ++record) {
    SQLWCHAR state[SQL_SQLSTATE_SIZE + 1] = {};
    SQLWCHAR message[2048] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    SQLRETURN result = SQLGetDiagRecW(type_, handle_, record, state, &native, message, std::size(message) - 1, &length);
    if (!SQL_SUCCEEDED(result)) break;
    if (!text.empty()) text += "\n";
    text += FromWide(message, std::char_traits<SQLWCHAR>::length(message));
  }
  return text;
}
