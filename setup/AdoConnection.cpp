#include "setup/AdoConnection.h"

#include <ctime>

#include "ado/AdoError.h"
#include "ado/ConnectionString.h"
#include "com/ComError.h"
#include "db/DatabaseInstaller.h"
#include "db/DatabaseServer.h"

namespace {

constexpr std::size_t kConnectionStringSize = 1024;

[[noreturn]] void RaiseServerError(const std::string& description) {
  throw ComError(E_FAIL, ado::kServerSource, description);
}

// Runs a failing-ado call and turns its error into a ComError.
template <class Call>
auto Guarded(Call call) {
  try {
    return call();
  } catch (const ado::AdoError& error) {
    throw ComError(E_FAIL, error.Source(), error.Description());
  } catch (const InstallError& error) {
    throw ComError(E_FAIL, "Database installer", error.what());
  }
}

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d_%H%M%S", &local);
  return text;
}

}  // namespace

CAdoConnection::CAdoConnection(const std::string& server, const std::string& catalog, const std::string& login,
                               const std::string& password, long integratedSecurity, const std::string& provider)
    : server_(server),
      login_(login),
      password_(password),
      provider_(provider),
      integratedSecurity_(integratedSecurity) {
  connectionString_ = ConnectionStringFor(catalog);
}

CAdoConnection::~CAdoConnection() {
  try {
    connection_.Close();
  } catch (...) {
  }
}

std::string CAdoConnection::ConnectionStringFor(const std::string& catalog) const {
  using ado::QuoteConnectionValue;
  std::string text =
      integratedSecurity_ != 0
          ? "Provider=" + provider_ + ";Integrated Security=SSPI;Persist Security Info=False;Initial Catalog=" +
                QuoteConnectionValue(catalog) + ";Data Source=" + QuoteConnectionValue(server_)
          : "Provider=" + provider_ + ";Persist Security Info=False;Password =" + QuoteConnectionValue(password_) +
                ";User ID=" + QuoteConnectionValue(login_) + ";Initial Catalog=" + QuoteConnectionValue(catalog) +
                ";Data Source=" + QuoteConnectionValue(server_);
  if (text.size() >= kConnectionStringSize)
    throw TextError("The connection settings are too long for a connection string of 1024 characters.");
  return text;
}

void CAdoConnection::Open() {
  if (open_) return;
  Guarded([&] {
    connection_.SetCursorLocation(ado::adUseClient);
    connection_.Open(connectionString_);
  });
  open_ = true;
}

void CAdoConnection::Execute(const std::string& sql, const std::vector<std::string>& parameters) {
  Open();
  std::vector<const char*> values;
  for (const auto& parameter : parameters) values.push_back(parameter.c_str());
  PgResultPtr result(PQexecParams(connection_.GetSession()->Native(), sql.c_str(), static_cast<int>(values.size()),
                                  nullptr, values.data(), nullptr, nullptr, 0));
  ExecStatusType status = PQresultStatus(result.get());
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
    RaiseServerError(ado::ServerMessage(result.get(), connection_.GetSession()->Native()));
}

bool CAdoConnection::DatabaseExists(const std::string& name) {
  Open();
  const char* values[] = {name.c_str()};
  PGconn* native = connection_.GetSession()->Native();
  PgResultPtr result(
      PQexecParams(native, "SELECT 1 FROM pg_database WHERE datname = $1", 1, nullptr, values, nullptr, nullptr, 0));
  if (PQresultStatus(result.get()) != PGRES_TUPLES_OK) RaiseServerError(ado::ServerMessage(result.get(), native));
  return PQntuples(result.get()) > 0;
}

std::string CAdoConnection::DetachDatabase(const std::string& name) {
  Open();
  PGconn* native = connection_.GetSession()->Native();
  std::string kept = name + "_" + Timestamp();
  Guarded([&] {
    Execute("ALTER DATABASE " + QuoteIdentifier(native, name) + " RENAME TO " + QuoteIdentifier(native, kept), {});
  });
  return kept;
}

bool CAdoConnection::AttachDatabase(const std::string& name, const std::string&, const std::string&,
                                    const Question& replace) {
  if (DatabaseExists(name)) {
    if (!replace("Database " + name + " exists.\nWould you like to remove old database and install new one?"))
      return false;
    DetachDatabase(name);
  }
  Guarded([&] {
    PGconn* native = connection_.GetSession()->Native();
    CreateDatabase(native, name);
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
    PGconn* native = target.GetSession()->Native();
    const char* values[] = {login.c_str(), password.c_str()};
    PgResultPtr result(
        PQexecParams(native, "SELECT kv_create_first_administrator($1, $2)", 2, nullptr, values, nullptr, nullptr, 0));
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK) RaiseServerError(ado::ServerMessage(result.get(), native));
  });
}
