#include "db/DatabaseInstaller.h"

#include <cctype>
#include <string>
#include <utility>

#include "db/DatabaseServer.h"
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

std::string Field(const PGresult* result, int code) {
  const char* value = PQresultErrorField(result, code);
  return value ? value : "";
}

// The server's primary message; libpq's own when no server message arrived
// (a lost connection, for one).
std::string PrimaryMessage(PGconn* connection, const PGresult* result) {
  std::string message = Field(result, PG_DIAG_MESSAGE_PRIMARY);
  return message.empty() ? ConnectionMessage(connection) : message;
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

// The failure of a step: its name, the line of its file (0: unknown), the
// server's message and whatever the server adds to it.
std::string DescribeStepFailure(PGconn* connection, const PGresult* result, const InstallStep& step, int line) {
  std::string text = std::string(kFailurePrefix) + "step " + step.name;
  if (line > 0) text += ", line " + std::to_string(line);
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
    throw InstallError(std::string(kFailurePrefix) + "no open connection: " + ConnectionMessage(connection));
  }
  if (PQtransactionStatus(connection) != PQTRANS_IDLE) {
    throw InstallError(std::string(kFailurePrefix) +
                       "the connection is inside a transaction or busy; the schema is installed "
                       "in a transaction of its own");
  }
}

bool HoldsSchema(PGconn* connection) {
  PgResultPtr result =
      Run(connection, "SELECT to_regclass('public.schema_version') IS NOT NULL", "checking for an installed schema");
  return std::string_view(PQgetvalue(result.get(), 0, 0)) == "t";
}

void RefuseInstalledSchema(PGconn* connection) {
  if (HoldsSchema(connection)) {
    throw InstallError(std::string(kFailurePrefix) +
                       "the database already holds the schema (table schema_version exists); "
                       "it is installed only into an empty database");
  }
}

// The line of an SQL step that holds the statement position the server
// reports; 0 when it reports none.
int SqlLine(const PGresult* result, const InstallStep& step) {
  const std::string position = Field(result, PG_DIAG_STATEMENT_POSITION);
  return position.empty() ? 0 : LineAt(step.sql, std::stol(position));
}

void RunSqlStep(PGconn* connection, const InstallStep& step) {
  // PQexec needs a terminated text and runs every statement of it.
  const std::string sql(step.sql);
  PgResultPtr result(PQexec(connection, sql.c_str()));
  if (!Succeeded(result.get())) {
    throw InstallError(DescribeStepFailure(connection, result.get(), step, SqlLine(result.get(), step)));
  }
}

// The 1-based line of the data that a COPY error's context names
// ("COPY seed_zip, line 5, column zip: …"); 0 when it names none. The data
// is sent as the file holds it, so that is the line of the file.
int CopyLine(const PGresult* result) {
  const std::string context = Field(result, PG_DIAG_CONTEXT);
  const size_t copy = context.find("COPY ");
  if (copy == std::string::npos) return 0;
  constexpr std::string_view kLine = ", line ";
  const size_t line = context.find(kLine, copy);
  if (line == std::string::npos) return 0;
  int number = 0;
  for (size_t i = line + kLine.size(); i < context.size() && std::isdigit(static_cast<unsigned char>(context[i]));
       ++i) {
    number = number * 10 + (context[i] - '0');
  }
  return number;
}

// Sends the data in chunks; false when libpq refuses one (a lost connection).
bool SendCopyData(PGconn* connection, std::string_view data) {
  constexpr std::string_view::size_type kChunk = 256 * 1024;
  for (std::string_view::size_type offset = 0; offset < data.size(); offset += kChunk) {
    const std::string_view chunk = data.substr(offset, kChunk);
    if (PQputCopyData(connection, chunk.data(), static_cast<int>(chunk.size())) != 1) return false;
  }
  return true;
}

// Reads what is left of a command's results, so the connection takes the next.
void DiscardResults(PGconn* connection) {
  while (PGresult* result = PQgetResult(connection)) PQclear(result);
}

void CopySeedStep(PGconn* connection, const InstallStep& step) {
  const std::string statement = "COPY " + QuoteIdentifier(connection, step.seedTable) + " FROM STDIN";
  PgResultPtr started(PQexec(connection, statement.c_str()));
  if (PQresultStatus(started.get()) != PGRES_COPY_IN) {
    throw InstallError(DescribeStepFailure(connection, started.get(), step, 0));
  }
  const bool sent = SendCopyData(connection, step.seedData);
  // Ending with an error text makes the server give up the COPY and say so.
  const int ended = PQputCopyEnd(connection, sent ? nullptr : "the installer could not send the data");
  PgResultPtr result(PQgetResult(connection));
  DiscardResults(connection);
  if (ended != 1 || !Succeeded(result.get())) {
    throw InstallError(DescribeStepFailure(connection, result.get(), step, CopyLine(result.get())));
  }
}

void ApplyStep(PGconn* connection, const InstallStep& step) {
  if (step.IsSeed()) {
    CopySeedStep(connection, step);
  } else {
    RunSqlStep(connection, step);
  }
  if (PQtransactionStatus(connection) != PQTRANS_INTRANS) {
    throw InstallError(std::string(kFailurePrefix) + "step " + step.name +
                       " ended the installer's transaction; a step must not hold "
                       "COMMIT, ROLLBACK or BEGIN");
  }
}

void RecordVersion(PGconn* connection, const char* statement = "INSERT INTO schema_version (version) VALUES ($1)") {
  const std::string version(SchemaVersion());
  const char* const values[] = {version.c_str()};
  PgResultPtr result(PQexecParams(connection, statement, 1, nullptr, values, nullptr, nullptr, 0));
  if (!Succeeded(result.get())) {
    throw InstallError(std::string(kFailurePrefix) + "recording schema version " + version + ": " +
                       PrimaryMessage(connection, result.get()));
  }
}

// Statistics of the loaded rows from the start: until autovacuum gets round
// to them, plans would guess the tables' sizes. Only the schema's tables: a
// plain ANALYZE also visits the shared catalogs, which only a superuser may
// analyse (a warning for each).
void AnalyzeTables(PGconn* connection) {
  PgResultPtr tables = Run(connection,
                           "SELECT relname FROM pg_class WHERE relnamespace = 'public'::regnamespace"
                           " AND relkind IN ('r', 'p', 'm') ORDER BY relname",
                           "listing the tables");
  if (PQntuples(tables.get()) == 0) return;
  std::string statement = "ANALYZE";
  for (int row = 0; row < PQntuples(tables.get()); ++row) {
    const std::string table = QuoteIdentifier(connection, PQgetvalue(tables.get(), row, 0));
    statement += (row == 0 ? " public." : ", public.") + table;
  }
  Run(connection, statement.c_str(), "gathering the tables' statistics");
}

// Best effort: after a failure the transaction only has to end.
void RollBack(PGconn* connection) {
  if (PQtransactionStatus(connection) != PQTRANS_IDLE) {
    PgResultPtr ignored(PQexec(connection, "ROLLBACK"));
  }
}

// Runs `work` in a transaction of its own, committed when it returns and
// rolled back when it throws.
template <typename Work>
void InSchemaTransaction(PGconn* connection, Work work) {
  RequireIdleConnection(connection);
  Run(connection, "BEGIN", "starting the transaction");
  try {
    // Notices such as "extension exists, skipping" are no news here; every
    // object lands in the public schema whatever the caller's search path.
    Run(connection, "SET LOCAL client_min_messages = warning", "setting up the session");
    Run(connection, "SET LOCAL search_path = public", "setting up the session");
    // The SQL and seed files are UTF-8, whatever the caller's encoding.
    Run(connection, "SET LOCAL client_encoding = 'UTF8'", "setting up the session");
    work();
    Run(connection, "COMMIT", "committing the schema");
  } catch (...) {
    RollBack(connection);
    throw;
  }
}

void ApplySteps(PGconn* connection, std::vector<InstallStep>::const_iterator first,
                std::vector<InstallStep>::const_iterator last, const InstallProgress& progress) {
  const int total = static_cast<int>(last - first);
  for (int done = 0; done < total; ++done) {
    ApplyStep(connection, first[done]);
    if (progress) progress(done + 1, total, first[done].name);
  }
}

// The version the database records, its row locked against a second upgrade
// running at the same time.
std::string RecordedVersion(PGconn* connection) {
  if (!HoldsSchema(connection)) {
    throw InstallError(std::string(kFailurePrefix) +
                       "the database holds no schema to upgrade (no table schema_version)");
  }
  PgResultPtr result = Run(connection, "SELECT version FROM schema_version FOR UPDATE", "reading the schema version");
  if (PQntuples(result.get()) != 1) {
    throw InstallError(std::string(kFailurePrefix) + "the database records no schema version");
  }
  return PQgetvalue(result.get(), 0, 0);
}

const UpgradeStart& UpgradeStartOf(const std::string& version) {
  for (const UpgradeStart& start : UpgradeStarts()) {
    if (start.version == version) return start;
  }
  throw InstallError(std::string(kFailurePrefix) + "the database records schema version " + version +
                     "; there is no upgrade from it to " + std::string(SchemaVersion()));
}

void InstallInTransaction(PGconn* connection, const std::vector<InstallStep>& steps, const InstallProgress& progress,
                          bool schemaSteps) {
  InSchemaTransaction(connection, [&] {
    RefuseInstalledSchema(connection);
    if (schemaSteps) RequireInstallerRights(connection);
    ApplySteps(connection, steps.begin(), steps.end(), progress);
    RecordVersion(connection);
    if (schemaSteps) RestrictDatabaseRights(connection);
    AnalyzeTables(connection);
  });
}

}  // namespace

InstallStep SeedStep(std::string name, std::string table, std::string_view data) {
  return InstallStep{std::move(name), {}, std::move(table), data};
}

void InstallDatabase(PGconn* connection, const InstallProgress& progress) {
  InstallInTransaction(connection, InstallSteps(), progress, true);
}

void ApplyInstallSteps(PGconn* connection, const std::vector<InstallStep>& steps, const InstallProgress& progress) {
  InstallInTransaction(connection, steps, progress, false);
}

void RequireInstallerRights(PGconn* connection) {
  PgResultPtr result =
      Run(connection, "SELECT rolsuper FROM pg_roles WHERE rolname = current_user", "checking the installer's rights");
  if (std::string_view(PQgetvalue(result.get(), 0, 0)) != "t") {
    throw InstallError(std::string(kFailurePrefix) +
                       "only a superuser of the database server can install or upgrade the database");
  }
}

void RestrictDatabaseRights(PGconn* connection) {
  Run(connection,
      "DO $$ BEGIN"
      " EXECUTE format('REVOKE TEMPORARY ON DATABASE %I FROM PUBLIC', current_database());"
      " EXECUTE format('GRANT CONNECT, TEMPORARY ON DATABASE %I TO kv_owner', current_database());"
      " EXECUTE format('GRANT CONNECT ON DATABASE %I TO kv_client, kv_server', current_database());"
      " END $$",
      "restricting the rights on the database");
}

bool UpgradeDatabase(PGconn* connection, const InstallProgress& progress) {
  bool upgraded = false;
  InSchemaTransaction(connection, [&] {
    const std::string version = RecordedVersion(connection);
    if (version == SchemaVersion()) return;
    RequireInstallerRights(connection);
    const std::vector<InstallStep>& steps = InstallSteps();
    const UpgradeStart& start = UpgradeStartOf(version);
    ApplySteps(connection, steps.begin() + static_cast<std::ptrdiff_t>(start.firstStep), steps.end(), progress);
    RecordVersion(connection, "UPDATE schema_version SET version = $1");
    RestrictDatabaseRights(connection);
    AnalyzeTables(connection);
    upgraded = true;
  });
  return upgraded;
}
