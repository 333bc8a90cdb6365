#include "flow/testing/FlowTestEnvironment.h"

#include "com/Com.h"
#include "common/RegistrySettings.h"
#include "common/SettingsNames.h"
#include "testing/LibraryRegistration.h"

FlowTestEnvironment::FlowTestEnvironment(TestCluster::Durability durability) : database_(durability) {
  RegisterLibrary(NLENGINEDB_PATH);
  RegisterLibrary(NLFLOW_PATH);
  CRegistrySettings store(settings::kKeyDatabase);
  store.SetString((database_.host() + "," + database_.port()).c_str(), settings::kSqlServer);
  store.SetString(database_.name().c_str(), settings::kDatabase);
  store.SetDword(1, settings::kAuthentication);
}

void FlowTestEnvironment::Sql(const std::string& statement) {
  PGresult* result = PQexec(database_.Connection(), statement.c_str());
  ExecStatusType status = PQresultStatus(result);
  std::string message = PQresultErrorMessage(result);
  PQclear(result);
  ASSERT_TRUE(status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) << statement << ": " << message;
}

std::vector<std::string> FlowTestEnvironment::Column(const std::string& query) {
  std::vector<std::string> values;
  PGresult* result = PQexec(database_.Connection(), query.c_str());
  EXPECT_EQ(PQresultStatus(result), PGRES_TUPLES_OK) << query << ": " << PQresultErrorMessage(result);
  for (int row = 0; row < PQntuples(result); ++row)
    values.emplace_back(PQgetisnull(result, row, 0) ? "<NULL>" : PQgetvalue(result, row, 0));
  PQclear(result);
  return values;
}

std::string FlowTestEnvironment::Scalar(const std::string& query) {
  auto values = Column(query);
  return values.empty() ? "<no row>" : values.front();
}
