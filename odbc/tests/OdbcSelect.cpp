/*
 * Reads one column as text through the library's own connection and quoting, so tests can show
 * that a listed name also works in a query.
 */
#include "OdbcSelect.h"

#include "odbc/OdbcCatalog.h"
#include "odbc/OdbcHandle.h"

std::vector<std::string> SelectColumn(const std::string& dataSource, const std::string& login,
                                      const std::string& password, const std::string& table,
                                      const std::string& column) {
  COdbcCatalog catalog(dataSource, login, password);
  // Declared after the catalog, so it is destroyed first, while the connection it belongs to still
  // exists.
  OdbcHandle statement(SQL_HANDLE_STMT, catalog.ConnectionHandle());
  // ORDER BY 1 sorts by the selected column, which makes the result repeatable.
  const std::string sql =
      "SELECT " + catalog.QuoteIdentifier(column) + " FROM " + catalog.QuoteIdentifier(table) + " ORDER BY 1";
  statement.Check(SQLExecDirect(statement.get(), reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())), SQL_NTS),
                  "SQLExecDirect");
  std::vector<std::string> values;
  while (SQLFetch(statement.get()) == SQL_SUCCESS) {
    char value[256] = {};
    SQLLEN indicator = 0;
    statement.Check(SQLGetData(statement.get(), 1, SQL_C_CHAR, value, sizeof value, &indicator), "SQLGetData");
    // A NULL gets a marker of its own to tell it from an empty string.
    values.emplace_back(indicator == SQL_NULL_DATA ? "<NULL>" : value);
  }
  return values;
}
