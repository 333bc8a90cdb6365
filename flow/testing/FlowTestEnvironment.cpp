/*
 * Prepares a test database with the engine and flow libraries and switches whom the tests act as.
 * The logon token and the program are set through a session taken from a newly created base object
 * on each call, and both role switches log off first, so a test has to log on after choosing its
 * role.
 */
#include "flow/testing/FlowTestEnvironment.h"

#include <gtest/gtest.h>

#include "db/PgHandles.h"
#include "enginedb/NLEngineDb.h"
#include "flow/NLFlow.h"

namespace {

ComPtr<IBaseSession> ProcessSession() {
  ComPtr<IBase> base;
  EXPECT_EQ(CreateInstance(CLSID_BaseObj, &base), S_OK);
  return QueryTo<IBaseSession>(base.Get());
}

}  // namespace

FlowTestEnvironment::FlowTestEnvironment(TestCluster::Durability durability, Logon logon)
    : DatabaseTestEnvironment({NLENGINEDB_PATH, NLFLOW_PATH}, durability) {
  // This comes before the logon because it clears the logon token.
  ActAsClient();
  if (logon == Logon::KnownAdministrator) LogOnKnownAdministrator(Database().Connection());
}

void FlowTestEnvironment::LogOnKnownAdministrator(PGconn* database) {
  const long id = AddUser(database, kLogin, kPassword, 0);
  const std::string names = std::string("UPDATE app_user SET first_name = '") + kFirstName + "', last_name = '" +
                            kLastName + "' WHERE id = " + std::to_string(id);
  PgResultPtr result(PQexec(database, names.c_str()));
  EXPECT_EQ(PQresultStatus(result.get()), PGRES_COMMAND_OK) << PQresultErrorMessage(result.get());
  LogOn(kLogin, kPassword);
}

// Clears the token so that the logon does not outlast this environment.
FlowTestEnvironment::~FlowTestEnvironment() { LogOff(); }

// All four values travel as text and are cast in the statement: level 0 goes as "0", active as
// "t". The database hashes the password. A failed insert is recorded as a test failure and gives
// -1.
long FlowTestEnvironment::AddUser(PGconn* connection, const std::string& login, const std::string& password,
                                  int accessLevel, bool active) {
  const std::string level = std::to_string(accessLevel);
  const char* const values[] = {login.c_str(), password.c_str(), level.c_str(), active ? "t" : "f"};
  PgResultPtr result(PQexecParams(connection,
                                  "INSERT INTO app_user (login, password_hash, access_level, active) "
                                  "VALUES ($1, kv_password_hash($2), $3::int, $4::boolean) RETURNING id",
                                  4, nullptr, values, nullptr, nullptr, 0));
  EXPECT_EQ(PQresultStatus(result.get()), PGRES_TUPLES_OK) << PQresultErrorMessage(result.get());
  return PQresultStatus(result.get()) == PGRES_TUPLES_OK ? std::stol(PQgetvalue(result.get(), 0, 0)) : -1;
}

void FlowTestEnvironment::LogOn(const std::string& login, const std::string& password) {
  ComPtr<IUsers> users;
  ASSERT_EQ(CreateInstance(CLSID_UsersObj, &users), S_OK);
  ASSERT_EQ(users->GetCurrent(Bstr(login), Bstr(password)), S_OK) << ComError(E_FAIL).Description();
  LONG count = 0;
  users->get_Count(&count);
  // GetCurrent can succeed and still find nobody, so the count decides whether the logon worked.
  ASSERT_EQ(count, 1) << "the user " << login << " could not log on";
}

void FlowTestEnvironment::LogOff() {
  auto session = ProcessSession();
  if (session) session->put_LogonToken(Bstr(""));
}

void FlowTestEnvironment::ActAsServer() {
  LogOff();
  auto session = ProcessSession();
  if (session) session->put_Program(IBaseSession::kServerProgram);
}

void FlowTestEnvironment::ActAsClient() {
  LogOff();
  auto session = ProcessSession();
  if (session) session->put_Program(IBaseSession::kClientProgram);
}
