/*
 * Turns the environment's description of the test cluster into connections, and creates, looks up
 * and drops databases there. The constructor reads the variables once; the later database
 * operations open a connection of their own, to the maintenance database "postgres" for work on
 * whole databases. Failures surface as exceptions.
 */
#include "db/testing/TestCluster.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <random>
#include <stdexcept>

namespace {

constexpr const char* kApplicationName = "kvtest";

std::string RequiredVariable(const char* name) {
  const char* value = std::getenv(name);
  // A variable set to nothing counts as missing, so an empty host cannot send libpq to its default
  // server.
  if (value == nullptr || *value == '\0') {
    throw std::runtime_error(std::string(name) +
                             " is not set: the database tests need the test cluster. Run ./test.sh, "
                             "or start it with `tools/testdb.sh start` and load its settings with "
                             "`eval \"$(tools/testdb.sh env)\"`");
  }
  return value;
}

void RunStatement(PGconn* connection, const std::string& statement) {
  PgResultPtr result(PQexec(connection, statement.c_str()));
  if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) {
    throw std::runtime_error(statement + ": " + PQerrorMessage(connection));
  }
}

}  // namespace

TestCluster::TestCluster(Durability durability)
    : server_{RequiredVariable(durability == Durability::Durable ? "KV_TEST_DURABLE_PGHOST" : "KV_TEST_PGHOST"),
              RequiredVariable("KV_TEST_PGPORT")},
      template_(RequiredVariable("KV_TEST_TEMPLATE")) {}

PgConnectionPtr TestCluster::Connect(const std::string& database, const std::string& role) const {
  return ConnectToDatabase(server_, database, kApplicationName, role);
}

PgConnectionPtr TestCluster::ConnectToMaintenanceDatabase() const { return Connect("postgres"); }

void TestCluster::CreateDatabase(const std::string& name, const std::string& templateName) const {
  ::CreateDatabase(ConnectToMaintenanceDatabase().get(), name, templateName);
}

void TestCluster::DropDatabase(const std::string& name) const {
  // PostgreSQL refuses to drop the database a session is connected to, hence the maintenance
  // connection. The name cannot be a bound parameter in DROP DATABASE, so it is quoted as an
  // identifier.
  PgConnectionPtr connection = ConnectToMaintenanceDatabase();
  RunStatement(connection.get(),
               "DROP DATABASE IF EXISTS " + QuoteIdentifier(connection.get(), name) + " WITH (FORCE)");
}

bool TestCluster::DatabaseExists(const std::string& name) const {
  PgConnectionPtr connection = ConnectToMaintenanceDatabase();
  const char* const values[] = {name.c_str()};
  PgResultPtr result(PQexecParams(connection.get(), "SELECT 1 FROM pg_database WHERE datname = $1", 1, nullptr, values,
                                  nullptr, nullptr, 0));
  if (PQresultStatus(result.get()) != PGRES_TUPLES_OK) {
    throw std::runtime_error(std::string("looking up database ") + name + ": " + PQerrorMessage(connection.get()));
  }
  return PQntuples(result.get()) == 1;
}

std::string TestCluster::UniqueDatabaseName() {
  // The process id separates test processes, the counter separates names within one, across its
  // threads, and the random part covers a process id used again while an old database remains: for
  // example kvt_4711_3_52044.
  static std::atomic<unsigned> counter{0};
  thread_local std::mt19937 random{std::random_device{}()};
  return "kvt_" + std::to_string(::getpid()) + "_" + std::to_string(++counter) + "_" +
         std::to_string(random() % 1000000);
}
