#pragma once
// Runs a query for a test's own checks and returns its rows as texts.

#include <libpq-fe.h>

#include <string>
#include <vector>

using QueryRow = std::vector<std::string>;
using QueryResult = std::vector<QueryRow>;

// Every row of the result, each value in PostgreSQL's text form and NULL as
// "<NULL>". The parameters are bound as $1, $2, …. Throws std::runtime_error
// with the server's message when the statement fails.
QueryResult QueryRows(PGconn* connection, const std::string& sql, const std::vector<std::string>& parameters = {});
