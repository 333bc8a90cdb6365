#pragma once
// COdbcCatalog: what the ODBC driver manager and one data source list about
// themselves. Every call throws OdbcError with the driver's text on failure.
// Names taken from outside are used only as the catalog lists them: the
// catalog calls get them escaped as patterns and the answers are compared
// whole, so a name never reaches a statement.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "odbc/OdbcError.h"

class COdbcCatalog {
 public:
  struct Table {
    std::optional<std::string> catalog;  // absent where the data source has none
    std::optional<std::string> schema;
    std::string name;
    std::string type;  // "TABLE" or "VIEW"
  };
  struct Column {
    std::string name;
    int sqlType = 0;        // DATA_TYPE
    std::int32_t size = 0;  // COLUMN_SIZE
  };

  // The names of the data sources, user and system, in the driver manager's order.
  static std::vector<std::string> DataSources();

  // Logs on to the data source with the login and password as they are.
  COdbcCatalog(const std::string& dataSource, const std::string& login, const std::string& password);
  ~COdbcCatalog();
  COdbcCatalog(const COdbcCatalog&) = delete;
  COdbcCatalog& operator=(const COdbcCatalog&) = delete;

  // The tables and views (the types "TABLE" and "VIEW" exactly), in the catalog's order.
  std::vector<Table> Tables() const;
  // The first table or view whose name is `name` exactly.
  std::optional<Table> FindTable(const std::string& name) const;
  // The columns of a table the catalog listed, in column order.
  std::vector<Column> Columns(const Table& table) const;
  // `name` between the data source's identifier quotes, a quote in it doubled.
  std::string QuoteIdentifier(const std::string& name) const;

  // The open connection (an SQLHDBC), for statements built from names the
  // catalog listed.
  void* ConnectionHandle() const;

 private:
  struct Handles;

  std::string PatternOf(const std::string& name) const;

  std::unique_ptr<Handles> handles_;
};
