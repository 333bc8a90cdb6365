// The pool against a real server: sessions come back reset, a session the
// server dropped while it was idle is not handed out again, and a thread
// holding its session gets it back unreset until the hold ends.

#include <gtest/gtest.h>

#include <thread>

#include "ado/AdoError.h"
#include "ado/Command.h"
#include "ado/Connection.h"
#include "ado/ConnectionPool.h"
#include "db/testing/TestDatabase.h"

namespace {

class ConnectionPoolTest : public ::testing::Test {
 protected:
  std::string ConnectionString() const {
    return "Integrated Security=SSPI;Initial Catalog=" + db_.name() + ";Data Source=" + db_.host() + "," + db_.port();
  }
  std::string Scalar(ado::Connection& connection, const std::string& sql) {
    PGresult* result = PQexec(connection.GetSession()->Native(), sql.c_str());
    std::string value = PQresultStatus(result) == PGRES_TUPLES_OK
                            ? PQgetvalue(result, 0, 0)
                            : std::string("error: ") + PQresultErrorMessage(result);
    PQclear(result);
    return value;
  }
  TestDatabase db_;
};

TEST_F(ConnectionPoolTest, AClosedSessionIsReusedAfterItsReset) {
  std::string backend;
  {
    ado::Connection connection;
    connection.Open(ConnectionString());
    backend = Scalar(connection, "SELECT pg_backend_pid()");
    connection.Execute("SET DateStyle = 'German'");
    connection.Execute("SELECT pg_advisory_lock(4242)");
    connection.Execute("BEGIN");
    connection.Execute("CREATE TABLE left_open(x int)");
  }
  // The pool may hand out a second session first while the reset of the
  // first one is under way; the sessions then take turns.
  bool reused = false;
  for (int attempt = 0; attempt < 4 && !reused; ++attempt) {
    ado::Connection connection;
    connection.Open(ConnectionString());
    if (Scalar(connection, "SELECT pg_backend_pid()") != backend) continue;
    reused = true;
    EXPECT_EQ(Scalar(connection, "SHOW DateStyle"), "ISO, MDY");
    // Only this session's locks: tests running beside it hold locks of their own.
    EXPECT_EQ(
        Scalar(connection, "SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND pid = pg_backend_pid()"),
        "0");
    EXPECT_EQ(Scalar(connection, "SELECT to_regclass('left_open') IS NULL"), "t");
  }
  EXPECT_TRUE(reused);
}

TEST_F(ConnectionPoolTest, ASessionTheServerDroppedIsNotHandedOut) {
  std::string backend;
  {
    ado::Connection connection;
    connection.Open(ConnectionString());
    backend = Scalar(connection, "SELECT pg_backend_pid()");
  }
  PGresult* result = PQexec(db_.Connection(), ("SELECT pg_terminate_backend(" + backend + ")").c_str());
  PQclear(result);
  // Wait for the backend to be gone before asking for a session.
  for (int i = 0; i < 200; ++i) {
    PGresult* alive =
        PQexec(db_.Connection(), ("SELECT count(*) FROM pg_stat_activity WHERE pid = " + backend).c_str());
    bool gone = std::string(PQgetvalue(alive, 0, 0)) == "0";
    PQclear(alive);
    if (gone) break;
    usleep(10000);
  }
  ado::Connection connection;
  connection.Open(ConnectionString());
  EXPECT_NE(Scalar(connection, "SELECT pg_backend_pid()"), backend);
  EXPECT_EQ(Scalar(connection, "SELECT 1"), "1");
}

// libpq keeps a connection's buffers as large as the largest statement it
// sent and the largest row it received: a session that passed one above the
// bound is closed rather than pooled, so that a process that stored or read
// a large letter does not keep that memory. Many rows within the bound are
// no reason.
TEST_F(ConnectionPoolTest, ASessionThatPassedALargeStatementOrRowIsNotPooled) {
  const std::size_t bound = ado::Session::kMaxPooledMessageBytes;
  const struct {
    const char* sql;
    std::size_t sentBytes;
    bool pooled;
  } cases[] = {
      {"SELECT length($1)", 1, true},
      {"SELECT length($1)", bound, true},
      {"SELECT length($1)", bound + 1, false},
      {"SELECT repeat('x', 1048576 * 8)", 0, true},
      {"SELECT repeat('x', 1048576 * 8 + 1)", 0, false},
      {"SELECT repeat('x', 8192) FROM generate_series(1, 2048)", 0, true},
  };
  for (const auto& c : cases) {
    ado::ConnectionPool::Instance().Clear();
    std::string key;
    {
      ado::Connection connection;
      connection.Open(ConnectionString());
      key = connection.GetSession()->PoolKey();
      ado::Command command;
      command.SetCommandText(c.sql);
      command.SetCommandType(ado::adCmdText);
      if (c.sentBytes)
        command.Parameters() = {{"bytes", ado::adLongVarBinary, ado::adParamInput, 0, 0,
                                 Variant::FromBytes(std::vector<std::uint8_t>(c.sentBytes, 'x'))}};
      command.SetActiveConnection(&connection);
      command.Execute();
    }
    EXPECT_EQ(ado::ConnectionPool::Instance().IdleCount(key), c.pooled ? 1u : 0u) << c.sql << " " << c.sentBytes;
  }
}

// While a thread holds its session, the connections it opens one after the
// other share one session, which is not reset in between and which no other
// thread gets; the hold's end pools it, reset. A session closed in a
// transaction is not kept: it is rolled back and pooled at once.
TEST_F(ConnectionPoolTest, AHeldSessionServesTheThreadUnresetUntilTheHoldEnds) {
  ado::ConnectionPool& pool = ado::ConnectionPool::Instance();
  pool.Clear();
  auto open = [&](ado::Connection& connection) {
    connection.Open(ConnectionString());
    return Scalar(connection, "SELECT pg_backend_pid()");
  };
  std::string key, held;
  pool.HoldThreadSession();
  {
    ado::Connection first;
    held = open(first);
    key = first.GetSession()->PoolKey();
    first.Execute("SET DateStyle = 'German'");
  }
  EXPECT_EQ(pool.IdleCount(key), 0u);
  {
    ado::Connection second;
    EXPECT_EQ(open(second), held);
    EXPECT_EQ(Scalar(second, "SHOW DateStyle"), "German, DMY");
  }
  std::string other;
  std::thread([&] {
    ado::Connection elsewhere;
    other = open(elsewhere);
  }).join();
  EXPECT_NE(other, held);
  {
    ado::Connection inTransaction;
    EXPECT_EQ(open(inTransaction), held);
    inTransaction.Execute("BEGIN");
  }
  EXPECT_EQ(pool.IdleCount(key), 2u);  // the other thread's and the one left in a transaction
  pool.ReleaseThreadSession();
  EXPECT_EQ(pool.IdleCount(key), 2u);

  pool.HoldThreadSession();
  {
    ado::Connection kept;
    held = open(kept);
    kept.Execute("SET DateStyle = 'German'");
  }
  pool.ReleaseThreadSession();
  EXPECT_EQ(pool.IdleCount(key), 2u);
  bool reused = false;
  for (int attempt = 0; attempt < 4 && !reused; ++attempt) {
    ado::Connection connection;
    if (open(connection) != held) continue;
    reused = true;
    EXPECT_EQ(Scalar(connection, "SHOW DateStyle"), "ISO, MDY");
  }
  EXPECT_TRUE(reused);
}

TEST_F(ConnectionPoolTest, AWrongDatabaseIsReportedByTheServer) {
  ado::Connection connection;
  try {
    connection.Open("Integrated Security=SSPI;Initial Catalog=no_such_database;Data Source=" + db_.host() + "," +
                    db_.port());
    FAIL() << "opened";
  } catch (const ado::AdoError& error) {
    EXPECT_EQ(error.Source(), "PostgreSQL");
    EXPECT_NE(error.Description().find("no_such_database"), std::string::npos) << error.Description();
  }
  EXPECT_EQ(connection.State(), ado::adStateClosed);
}

}  // namespace
