// What a client session can take from the others is bounded: its role's
// connections leave the server's free, and a transaction it leaves open
// ends with its locks. The connections are counted over the whole test
// cluster, so these tests run alone (RUN_SERIAL).

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <exception>
#include <string>
#include <vector>

#include "db/testing/QueryRows.h"
#include "db/testing/TestDatabase.h"

namespace {

// "ok <first value>" ("ok" without a row) or "refused <the server's message>".
std::string Outcome(PGconn* connection, const std::string& sql) {
  PgResultPtr result(PQexec(connection, sql.c_str()));
  const ExecStatusType status = PQresultStatus(result.get());
  if (status == PGRES_COMMAND_OK) return "ok";
  if (status == PGRES_TUPLES_OK) {
    return PQntuples(result.get()) == 0 ? "ok" : std::string("ok ") + PQgetvalue(result.get(), 0, 0);
  }
  const char* message = PQresultErrorField(result.get(), PG_DIAG_MESSAGE_PRIMARY);
  return std::string("refused ") + (message ? message : PQerrorMessage(connection));
}

const std::string kLogOnRita =
    "CALL msp_SUserLogon('rita', 'pw-rita', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
    "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)";

class SessionLimitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PGconn* owner = database_.Connection();
    ritaId_ = QueryRows(owner,
                        "INSERT INTO app_user (login, password_hash, first_name, access_level) "
                        "VALUES ('rita', kv_password_hash('pw-rita'), 'Rita', 2) RETURNING id")[0][0];
    candidateId_ = QueryRows(
        owner, "INSERT INTO candidate (first_name, recruter) VALUES ('Held', $1::int) RETURNING id", {ritaId_})[0][0];
  }

  TestDatabase database_;
  std::string ritaId_;
  std::string candidateId_;
};

// Sessions of the client's role, none of them logged on, open connections
// until the database refuses one: the role's own limit refuses it, well
// before the server is full, and KVServer's role still connects and works.
TEST_F(SessionLimitTest, TheClientRoleCannotTakeEveryConnection) {
  std::vector<PgConnectionPtr> clients;
  std::string refusal;
  // The test cluster allows 200 connections: more than that is a fault.
  while (refusal.empty() && clients.size() < 250) {
    try {
      clients.push_back(database_.ConnectAs("kv_client"));
    } catch (const std::exception& error) {
      refusal = error.what();
    }
  }
  EXPECT_NE(refusal.find("too many connections for role \"kv_client\""), std::string::npos) << refusal;
  EXPECT_GE(clients.size(), 20u) << "room for the Managers of an agency";

  PgConnectionPtr server;
  ASSERT_NO_THROW(server = database_.ConnectAs("kv_server"));
  EXPECT_EQ(Outcome(server.get(), "SELECT count(*) FROM msp_SCandidateOne(" + candidateId_ + ")"), "ok 1");
}

// Rita holds her candidate's row inside a transaction and leaves it idle:
// the session ends within the client's idle limit, and KVServer's change of
// the row, waiting for it, goes through well inside its own time-out.
TEST_F(SessionLimitTest, ARowLockHeldIdleEndsWithTheIdleLimit) {
  PgConnectionPtr rita = database_.ConnectAs("kv_client");
  ASSERT_TRUE(Outcome(rita.get(), kLogOnRita).starts_with("ok ")) << Outcome(rita.get(), kLogOnRita);
  ASSERT_EQ(Outcome(rita.get(), "BEGIN"), "ok");
  ASSERT_EQ(Outcome(rita.get(), "SELECT row_version FROM msp_IUCandidateChildren(" + candidateId_ + ", 0, '{}', '{}')")
                .substr(0, 2),
            "ok");

  PgConnectionPtr server = database_.ConnectAs("kv_server");
  ASSERT_EQ(Outcome(server.get(), "SET statement_timeout = '30s'"), "ok");
  EXPECT_EQ(Outcome(server.get(), "SELECT msp_UCandidateResume(" + candidateId_ + ", 'received again', '')"), "ok ");
  EXPECT_TRUE(Outcome(rita.get(), "SELECT 1").starts_with("refused")) << "her session has ended";
  EXPECT_EQ(
      QueryRows(database_.Connection(), "SELECT resume_text FROM candidate WHERE id = $1::int", {candidateId_})[0][0],
      "received again");
}

}  // namespace
