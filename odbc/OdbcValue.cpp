/*
 * Steps through a statement's rows and reads single values from the current one. Fetch must have
 * returned true before a value is read. The caller keeps the wide flag and passes it to each
 * ReadText, so what one read learns about the driver holds for the next.
 */
#include "odbc/OdbcValue.h"

#include "odbc/OdbcText.h"

std::optional<std::string> ReadText(const OdbcHandle& statement, SQLUSMALLINT column, bool& wide) {
  if (wide) {
    constexpr SQLLEN kUnits = 512;
    WideText value;
    SQLWCHAR buffer[kUnits];
    for (;;) {
      SQLLEN indicator = 0;
      SQLRETURN result = SQLGetData(statement.get(), column, SQL_C_WCHAR, buffer, sizeof buffer, &indicator);
      // Falls back only while nothing has been gathered, so one value never mixes pieces of two
      // encodings.
      if (result == SQL_ERROR && value.empty()) {
        wide = false;
        return ReadText(statement, column, wide);
      }
      if (result == SQL_NO_DATA) break;
      statement.Check(result, "SQLGetData");
      if (indicator == SQL_NULL_DATA) return std::nullopt;
      // SQL_SUCCESS_WITH_INFO alone does not prove a cut. The indicator counts bytes without the
      // terminator, so a length equal to the buffer's is already too long.
      const bool more = result == SQL_SUCCESS_WITH_INFO &&
                        (indicator == SQL_NO_TOTAL || indicator >= static_cast<SQLLEN>(sizeof buffer));
      // With two-byte units, a text of 600 units comes as 511 plus a terminator, then as the
      // remaining 89.
      const SQLLEN units = more ? kUnits - 1 : indicator / static_cast<SQLLEN>(sizeof(SQLWCHAR));
      value.append(buffer, static_cast<std::size_t>(units));
      if (!more) break;
    }
    return FromWide(value);
  }
  std::string value;
  char buffer[512];
  for (;;) {
    SQLLEN indicator = 0;
    SQLRETURN result = SQLGetData(statement.get(), column, SQL_C_CHAR, buffer, sizeof buffer, &indicator);
    if (result == SQL_NO_DATA) break;
    statement.Check(result, "SQLGetData");
    if (indicator == SQL_NULL_DATA) return std::nullopt;
    const bool more = result == SQL_SUCCESS_WITH_INFO &&
                      (indicator == SQL_NO_TOTAL || indicator >= static_cast<SQLLEN>(sizeof buffer));
    value.append(buffer, more ? sizeof buffer - 1 : static_cast<std::size_t>(indicator));
    if (!more) break;
  }
  return value;
}

std::int32_t ReadNumber(const OdbcHandle& statement, SQLUSMALLINT column) {
  SQLINTEGER value = 0;
  SQLLEN indicator = 0;
  statement.Check(SQLGetData(statement.get(), column, SQL_C_SLONG, &value, 0, &indicator), "SQLGetData");
  return indicator == SQL_NULL_DATA ? 0 : value;
}

bool Fetch(const OdbcHandle& statement) {
  SQLRETURN result = SQLFetch(statement.get());
  statement.Check(result, "SQLFetch");
  // Check lets SQL_NO_DATA pass, so the end of the rows arrives here as false.
  return result != SQL_NO_DATA;
}
