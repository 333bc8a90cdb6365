/*
 * Reads the column through two statements on one catalog connection: a COUNT for the total, then a
 * SELECT whose cursor stays open between calls. Open looks both names up in the catalog, runs the
 * two statements and leaves the second in the shared state, from which Next fetches one row per
 * call. Next before a successful Open finds no statement and reports no row.
 */
#include "manager/import/OdbcColumnReader.h"

#include <algorithm>

#include "odbc/OdbcCatalog.h"
#include "odbc/OdbcHandle.h"
#include "odbc/OdbcText.h"
#include "odbc/OdbcValue.h"

namespace {

void Execute(const OdbcHandle& statement, const std::string& sql) {
  WideText text = ToWide(sql);
  statement.Check(SQLExecDirectW(statement.get(), text.data(), static_cast<SQLINTEGER>(text.size())), "SQLExecDirect");
}

}  // namespace

struct COdbcColumnReader::State {
  State(const std::string& dataSource, const std::string& login, const std::string& password)
      : catalog(dataSource, login, password) {}

  COdbcCatalog catalog;
  // Declared after the catalog and so destroyed before it: the statement handle goes while the
  // connection it was allocated on still exists.
  std::unique_ptr<OdbcHandle> rows;
  bool wideText = true;
};

COdbcColumnReader::COdbcColumnReader(const std::string& dataSource, const std::string& login,
                                     const std::string& password)
    : state_(std::make_unique<State>(dataSource, login, password)) {}

// Defined here because unique_ptr needs the complete State to delete it.
COdbcColumnReader::~COdbcColumnReader() = default;

void COdbcColumnReader::Open(const std::string& table, const std::string& column) {
  const COdbcCatalog& catalog = state_->catalog;
  const std::optional<COdbcCatalog::Table> listed = catalog.FindTable(table);
  if (!listed) throw OdbcError("The data source lists no table " + table + ".");
  const std::vector<COdbcCatalog::Column> columns = catalog.Columns(*listed);
  if (std::none_of(columns.begin(), columns.end(), [&](const COdbcCatalog::Column& c) { return c.name == column; }))
    throw OdbcError("The table " + table + " has no column " + column + ".");
  const std::string from = " FROM " + catalog.QuoteIdentifier(listed->name);

  // The total comes from a query of its own, so it can differ from the rows Next delivers when the
  // table changes in between.
  OdbcHandle count(SQL_HANDLE_STMT, catalog.ConnectionHandle());
  Execute(count, "SELECT COUNT(*)" + from);
  rowCount_ = Fetch(count) ? ReadNumber(count, 1) : 0;

  state_->rows = std::make_unique<OdbcHandle>(SQL_HANDLE_STMT, catalog.ConnectionHandle());
  Execute(*state_->rows, "SELECT " + catalog.QuoteIdentifier(column) + from);
}

bool COdbcColumnReader::Next(std::string& text) {
  if (!state_->rows || !Fetch(*state_->rows)) return false;
  text = ReadText(*state_->rows, 1, state_->wideText).value_or(std::string());
  return true;
}
