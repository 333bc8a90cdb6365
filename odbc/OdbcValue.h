#pragma once
// Reading the values of a fetched row. Only for sources that include no COM
// header (see OdbcError.h).

#include <cstdint>
#include <optional>
#include <string>

#include "odbc/OdbcHandle.h"

// One value of the current row as text; absent for NULL. Long values come in
// pieces. `wide` starts true; a driver that cannot give wide text (the ANSI
// PostgreSQL driver) is asked for UTF-8 from then on.
std::optional<std::string> ReadText(const OdbcHandle& statement, SQLUSMALLINT column, bool& wide);
// One whole number of the current row; 0 for NULL.
std::int32_t ReadNumber(const OdbcHandle& statement, SQLUSMALLINT column);
// The next row; false after the last.
bool Fetch(const OdbcHandle& statement);
