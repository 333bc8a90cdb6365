#include "db/DatabaseInstaller.h"

#include <string>

#include "db/PgHandles.h"

namespace {

constexpr std::string_view kFailurePrefix = "Installing the database schema failed: ";

bool Succeeded(const PGresult* result) {
  switch (PQresultStatus(result)) {
    case PGRES_COMMAND_OK:
    case PGRES_TUPLES_OK:
    case PGRES_EMPTY_QUERY:
      return true;
    default:
      return false;
  }
}

std::string WithoutTrailingNewlines(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

std::string Field(const PGresult* result, int code) {
  const char* value = PQresultErrorField(result, code);
  return value ? value : "";
}

// The server's primary message; libpq's own when no server message arrived
// (a lost connection, for one).
std::string PrimaryMessage(PGconn* connection, const PGresult* result) {
  std::string message = Field(result, PG_DIAG_MESSAGE_PRIMARY);
  return message.empty() ? WithoutTrailingNewlines(PQerrorMessage(connection)) : message;
}

// Runs one statement of the installer's own; throws InstallError saying what
// it was for when it fails.
PgResultPtr Run(PGconn* connection, const char* statement, std::string_view purpose) {
  PgResultPtr result(PQexec(connection, statement));
  if (!Succeeded(result.get())) {
    throw InstallError(std::string(kFailurePrefix) + std::string(purpose) + ": " +
                       PrimaryMessage(connection, result.get()));
  }
  return result;
}

// The 1-based line of `text` holding the character (not byte) at the server's
// 1-based position.
int LineAt(std::string_view text, long position) {
  int line = 1;
  long characters = 0;
  for (char byte : text) {
    const bool startsCharacter = (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    if (startsCharacter && ++characters >= position) break;
    if (byte == '\n') ++line;
  }
  return line;
}

std::string DescribeStepFailure(PGconn* connection, const PGresult* result,
                                const InstallStep& step) {
  std::string text = std::string(kFailurePrefix) + "step " + step.name;
  const std::string position = Field(result, PG_DIAG_STATEMENT_POSITION);
  if (!position.empty()) text += ", line " + std::to_string(LineAt(step.sql, std::stol(position)));
  text += ": " + PrimaryMessage(connection, result);
  const std::pair<const char*, int> details[] = {
      {"DETAIL", PG_DIAG_MESSAGE_DETAIL}, {"HINT", PG_DIAG_MESSAGE_HINT}, {"CONTEXT", PG_DIAG_CONTEXT}};
  for (const auto& [label, code] : details) {
    const std::string value = Field(result, code);
    if (!value.empty()) text += std::string("\n") + label + ": " + value;
  }
  return text;
}

void RequireIdleConnection(PGconn* connection) {
  if (PQstatus(connection) != CONNECTION_OK) {
    throw InstallError(std::string(kFailurePrefix) + "no open connection: " +
                       WithoutTrailingNewlines(PQerrorMessage(connection)));
  }
  if (PQtransactionStatus(connection) != PQTRANS_IDLE) {
    throw InstallError(std::string(kFailurePrefix) +
                       "the connection is inside a transaction or busy; the schema is installed "
                       "in a transaction of its own");
  }
}

void RefuseInstalledSchema(PGconn* connection) {
  PgResultPtr result = Run(connection, "SELECT to_regclass('public.schema_version') IS NOT NULL",
                           "checking for an installed schema");
  if (std::string_view(PQgetvalue(result.get(), 0, 0)) == "t") {
    throw InstallError(std::string(kFailurePrefix) +
                       "the database already holds the schema (table schema_version exists); "
                       "it is installed only into an empty database");
  }
}

void ApplyStep(PGconn* connection, const InstallStep& step) {
  // PQexec needs a terminated text and runs every statement of it.
  const std::string sql(step.sql);
  PgResultPtr result(PQexec(connection, sql.c_str()));
  if (!Succeeded(result.get())) {
    throw InstallError(DescribeStepFailure(connection, result.get(), step));
  }
  if (PQtransactionStatus(connection) != PQTRANS_INTRANS) {
    throw InstallError(std::string(kFailurePrefix) + "step " + step.name +
                       " ended the installer's transaction; a step must not hold "
                       "COMMIT, ROLLBACK or BEGIN");
  }
}

void RecordVersion(PGconn* connection) {
  const std::string version(SchemaVersion());
  const char* const values[] = {version.c_str()};
  PgResultPtr result(PQexecParams(connection, "INSERT INTO schema_version (version) VALUES ($1)",
                                  1, nullptr, values, nullptr, nullptr, 0));
  if (!Succeeded(result.get())) {
    throw InstallError(std::string(kFailurePrefix) + "recording schema version " + version +
                       ": " + PrimaryMessage(connection, result.get()));
  }
}

// Best effort: after a failure the transaction only has to end.
void RollBack(PGconn* connection) {
  if (PQtransactionStatus(connection) != PQTRANS_IDLE) {
    PgResultPtr ignored(PQexec(connection, "ROLLBACK"));
  }
}

}  // namespace

void InstallDatabase(PGconn* connection, const InstallProgress& progress) {
  ApplyInstallSteps(connection, InstallSteps(), progress);
}

void ApplyInstallSteps(PGconn* connection, const std::vector<InstallStep>& steps,
                       const InstallProgress& progress) {
  RequireIdleConnection(connection);
  Run(connection, "BEGIN", "starting the transaction");
  try {
    // Notices such as "extension exists, skipping" are no news here; every
    // object lands in the public schema whatever the caller's search path.
    Run(connection, "SET LOCAL client_min_messages = warning", "setting up the session");
    Run(connection, "SET LOCAL search_path = public", "setting up the session");
    RefuseInstalledSchema(connection);
    const int total = static_cast<int>(steps.size());
    for (int done = 0; done < total; ++done) {
      ApplyStep(connection, steps[done]);
      if (progress) progress(done + 1, total, steps[done].name);
    }
    RecordVersion(connection);
    Run(connection, "COMMIT", "committing the schema");
  } catch (...) {
    RollBack(connection);
    throw;
  }
}
