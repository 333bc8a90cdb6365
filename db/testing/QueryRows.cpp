/*
 * Sends one statement with its parameters through libpq and copies the whole result into strings,
 * so that nothing returned depends on the freed PGresult.
 */
#include "db/testing/QueryRows.h"

#include <stdexcept>

#include "db/PgHandles.h"

QueryResult QueryRows(PGconn* connection, const std::string& sql, const std::vector<std::string>& parameters) {
  std::vector<const char*> values;
  for (const std::string& parameter : parameters) values.push_back(parameter.c_str());
  PgResultPtr result(PQexecParams(connection, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(),
                                  nullptr, nullptr, 0));
  const ExecStatusType status = PQresultStatus(result.get());
  if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
    throw std::runtime_error(sql + ": " + PQerrorMessage(connection));
  }
  // A statement that returns no rows, such as an INSERT without RETURNING, gives an empty result,
  // so indexing [0][0] needs a query sure to return one.
  QueryResult rows(PQntuples(result.get()));
  for (int row = 0; row < PQntuples(result.get()); ++row) {
    for (int column = 0; column < PQnfields(result.get()); ++column) {
      rows[row].push_back(PQgetisnull(result.get(), row, column) ? "<NULL>" : PQgetvalue(result.get(), row, column));
    }
  }
  return rows;
}
