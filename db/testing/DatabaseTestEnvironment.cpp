/*
 * Ties a test database to the registry settings through which the COM libraries find it, and
 * offers shortcuts for SQL on the test's own connection. Construction creates the database,
 * registers the libraries and then writes the settings. Scalar builds on Column, which shares one
 * connection with Sql.
 */
#include "db/testing/DatabaseTestEnvironment.h"

#include <gtest/gtest.h>

#include "common/RegistrySettings.h"
#include "common/SettingsNames.h"
#include "db/PgHandles.h"
#include "testing/LibraryRegistration.h"

DatabaseTestEnvironment::DatabaseTestEnvironment(std::initializer_list<const char*> libraries,
                                                 TestCluster::Durability durability)
    : database_(durability) {
  for (const char* library : libraries) RegisterLibrary(library);
  UseTestDatabase();
}

void DatabaseTestEnvironment::UseTestDatabase() {
  CRegistrySettings store(settings::kKeyDatabase);
  // Server and port go into one value as "host,port": /tmp/pg and 5433 become "/tmp/pg,5433".
  store.SetString((database_.host() + "," + database_.port()).c_str(), settings::kSqlServer);
  store.SetString(database_.name().c_str(), settings::kDatabase);
  store.SetDword(1, settings::kAuthentication);
}

void DatabaseTestEnvironment::Sql(const std::string& statement) {
  PgResultPtr result(PQexec(database_.Connection(), statement.c_str()));
  const ExecStatusType status = PQresultStatus(result.get());
  ASSERT_TRUE(status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
      << statement << ": " << PQresultErrorMessage(result.get());
}

std::vector<std::string> DatabaseTestEnvironment::Column(const std::string& query) {
  std::vector<std::string> values;
  PgResultPtr result(PQexec(database_.Connection(), query.c_str()));
  // EXPECT lets the method go on to its return; a failed query has no rows, so the caller gets an
  // empty list.
  EXPECT_EQ(PQresultStatus(result.get()), PGRES_TUPLES_OK) << query << ": " << PQresultErrorMessage(result.get());
  for (int row = 0; row < PQntuples(result.get()); ++row)
    values.emplace_back(PQgetisnull(result.get(), row, 0) ? "<NULL>" : PQgetvalue(result.get(), row, 0));
  return values;
}

std::string DatabaseTestEnvironment::Scalar(const std::string& query) {
  auto values = Column(query);
  return values.empty() ? "<no row>" : values.front();
}
