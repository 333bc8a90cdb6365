#pragma once
// OdbcError: a failed call of the ODBC driver manager or a driver, with the
// texts they gave for it.
//
// The driver manager's headers declare Windows type names of their own that
// clash with the COM runtime's; a source file therefore includes either
// <sql.h> or the COM headers, and this header and OdbcCatalog.h hold neither.

#include <stdexcept>

class OdbcError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
