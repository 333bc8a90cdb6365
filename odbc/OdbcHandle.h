#pragma once
// OdbcHandle: one handle of the ODBC driver manager (environment, connection
// or statement), freed when it goes. Only for sources that include no COM
// header (see OdbcError.h).

#include <sql.h>
#include <sqlext.h>

#include <string>

#include "odbc/OdbcError.h"

class OdbcHandle {
 public:
  // Allocates a handle of `type` under `parent` (SQL_NULL_HANDLE for an
  // environment); throws OdbcError when the driver manager refuses.
  OdbcHandle(SQLSMALLINT type, SQLHANDLE parent);
  ~OdbcHandle();
  OdbcHandle(const OdbcHandle&) = delete;
  OdbcHandle& operator=(const OdbcHandle&) = delete;

  SQLHANDLE get() const { return handle_; }

  // Throws OdbcError with the handle's diagnostics when `result` is a
  // failure; SQL_SUCCESS_WITH_INFO and SQL_NO_DATA pass.
  void Check(SQLRETURN result, const char* call) const;
  // Every diagnostic record of the handle, one a line.
  std::string Diagnostics() const;

 private:
  SQLSMALLINT type_;
  SQLHANDLE handle_ = SQL_NULL_HANDLE;
};
