/*
 * Creates a database on a PostgreSQL server and installs its schema, first setting aside an
 * existing one of that name. One connection, opened on first use, serves the checks, the rename
 * and the creation; installing the schema and adding the administrator each open their own
 * connection to the new database. Guarded turns ado and installer errors into ComError, and Run
 * raises the same type for a failed statement. Settings that are too long raise TextError instead,
 * which can already happen in the constructor.
 */
#include "setup/AdoConnection.h"

#include "ado/AdoError.h"
#include "ado/ConnectionString.h"
#include "com/ComError.h"
#include "common/LocalTime.h"
#include "db/DatabaseInstaller.h"
#include "db/DatabaseServer.h"

namespace {

constexpr std::size_t kConnectionStringSize = 1024;

// Runs one statement with its text parameters; a failure is raised with the server's text.
PgResultPtr Run(PGconn* connection, const char* sql, const std::vector<std::string>& parameters) {
  // These pointers refer into `parameters`, which must stay unchanged until PQexecParams returns.
  // The values travel apart from the SQL text, so they need no quoting.
  std::vector<const char*> values;
  for (const auto& parameter : parameters) values.push_back(parameter.c_str());
  PgResultPtr result(
      PQexecParams(connection, sql, static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr, 0));
  ExecStatusType status = PQresultStatus(result.get());
  // A statement without rows ends in COMMAND_OK and a query in TUPLES_OK, even with no rows.
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
    throw ComError(E_FAIL, ado::kServerSource, ado::ServerMessage(result.get(), connection));
  return result;
}

// Runs a failing-ado call and turns its error into a ComError.
template <class Call>
auto Guarded(Call call) {
  // Only these two error types are translated; a ComError raised by Run inside the call passes
  // through unchanged.
  try {
    return call();
  } catch (const ado::AdoError& error) {
    throw ComError(E_FAIL, error.Source(), error.Description());
  } catch (const InstallError& error) {
    throw ComError(E_FAIL, "Database installer", error.what());
  }
}

}  // namespace

CAdoConnection::CAdoConnection(const std::string& server, const std::string& catalog, const std::string& login,
                               const std::string& password, long integratedSecurity, const std::string& provider)
    : server_(server),
      login_(login),
      password_(password),
      provider_(provider),
      integratedSecurity_(integratedSecurity) {
  // Needs the server, login and provider members, so it runs after they are initialised. Nothing
  // is opened yet.
  connectionString_ = ConnectionStringFor(catalog);
}

CAdoConnection::~CAdoConnection() {
  // An exception leaving a destructor would end the program, so a failed close is dropped.
  try {
    connection_.Close();
  } catch (...) {
  }
}

std::string CAdoConnection::ConnectionStringFor(const std::string& catalog) const {
  using ado::QuoteConnectionValue;
  // With integrated security the login and password are left out altogether.
  std::string text =
      integratedSecurity_ != 0
          ? "Provider=" + provider_ + ";Integrated Security=SSPI;Persist Security Info=False;Initial Catalog=" +
                QuoteConnectionValue(catalog) + ";Data Source=" + QuoteConnectionValue(server_)
          : "Provider=" + provider_ + ";Persist Security Info=False;Password =" + QuoteConnectionValue(password_) +
                ";User ID=" + QuoteConnectionValue(login_) + ";Initial Catalog=" + QuoteConnectionValue(catalog) +
                ";Data Source=" + QuoteConnectionValue(server_);
  // A text of 1023 characters is accepted, one of 1024 is refused.
  if (text.size() >= kConnectionStringSize)
    throw TextError("The connection settings are too long for a connection string of 1024 characters.");
  return text;
}

void CAdoConnection::Open() {
  if (connection_.State() == ado::adStateOpen) return;
  Guarded([&] {
    connection_.SetCursorLocation(ado::adUseClient);
    connection_.Open(connectionString_);
  });
}

PGconn* CAdoConnection::Native() {
  Open();
  return connection_.GetSession()->Native();
}

bool CAdoConnection::DatabaseExists(const std::string& name) {
  return PQntuples(Run(Native(), "SELECT 1 FROM pg_database WHERE datname = $1", {name}).get()) > 0;
}

std::string CAdoConnection::DetachDatabase(const std::string& name) {
  PGconn* native = Native();
  // The name "kv" detached at 14:05:09 gets a suffix ending in "_140509".
  std::string kept = name + "_" + LocalTimeText("%Y%m%d_%H%M%S");
  std::string sql = Guarded([&] {
    // An identifier cannot be sent as a statement parameter, so both names are quoted into the
    // text.
    return "ALTER DATABASE " + QuoteIdentifier(native, name) + " RENAME TO " + QuoteIdentifier(native, kept);
  });
  Run(native, sql.c_str(), {});
  return kept;
}

bool CAdoConnection::AttachDatabase(const std::string& name, const std::string&, const std::string&,
                                    const Question& replace) {
  // Only a role that may install the schema gets the question: one that
  // could rename and create databases but not install would leave the live
  // name on an empty database.
  Guarded([&] { RequireInstallerRights(Native()); });
  if (DatabaseExists(name)) {
    if (!replace("Database " + name + " exists.\nWould you like to keep the old database under a new name (" + name +
                 "_<date>_<time>) and install a new one?"))
      return false;
    // The name must be free before CreateDatabase. If a later step throws, the old data stays
    // under its new name.
    DetachDatabase(name);
  }
  Guarded([&] {
    CreateDatabase(Native(), name);
    // A PostgreSQL session is bound to one database, so the schema needs a second connection,
    // opened after the database exists.
    ado::Connection target;
    target.Open(ConnectionStringFor(name));
    InstallDatabase(target.GetSession()->Native());
  });
  return true;
}

void CAdoConnection::CreateAdministrator(const std::string& database, const std::string& login,
                                         const std::string& password) {
  Guarded([&] {
    ado::Connection target;
    target.Open(ConnectionStringFor(database));
    Run(target.GetSession()->Native(), "SELECT kv_create_first_administrator($1, $2)", {login, password});
  });
}
