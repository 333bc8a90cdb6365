// The guards on the user accounts inside the database: the last active
// administrator is neither deleted, deactivated nor lowered, nobody deletes
// their own account, and only an administrator deletes users, whatever
// statement or program tries it.

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "db/DatabaseInstaller.h"
#include "db/testing/QueryRows.h"
#include "db/testing/TestCluster.h"
#include "db/testing/TestDatabase.h"

namespace {

// The tests compare these texts whole with what the database reports, so a change of wording there
// has to be made here as well.
constexpr const char* kLastAdministratorDeleted = "The last active administrator cannot be deleted.";
constexpr const char* kLastAdministratorDeactivated = "The last active administrator cannot be deactivated.";
constexpr const char* kLastAdministratorLowered = "The last active administrator cannot be given a lower access level.";
constexpr const char* kOwnAccount = "You cannot delete your own user account.";
constexpr const char* kNotAdministrator = "Only an administrator can delete users.";

// The server's message in a failure text of QueryRows ("<sql>: ERROR:  <message>\n...").
std::string PrimaryMessage(const std::string& failure) {
  // For "DELETE ...: ERROR:  Not allowed.\nCONTEXT: ..." this gives "Not allowed.". A text without
  // the mark comes back whole, so an unexpected failure still shows in the test output. Without a
  // line break the rest of the text is taken.
  const std::string mark = "ERROR:  ";
  const auto start = failure.find(mark);
  if (start == std::string::npos) return failure;
  const auto from = start + mark.size();
  return failure.substr(from, failure.find('\n', from) - from);
}

class UserGuardTest : public ::testing::Test {
 protected:
  // Four users, ids 1 to 4: an active administrator, an inactive one, a
  // manager and a recruiter.
  void AddUsers(PGconn* connection) {
    // The ids are set explicitly because the cases name users by number in their SQL. A lower
    // access_level means more rights: 0 is an administrator, 1 a manager, 2 a recruiter.
    QueryRows(connection,
              "INSERT INTO app_user (id, login, access_level, active) VALUES "
              "(1, 'boss', 0, true), (2, 'retired', 0, false), (3, 'manny', 1, true), (4, 'rita', 2, true)");
  }

  // Runs the statements in one transaction and rolls it back: "ok", or the
  // database's message for the first one refused.
  std::string Try(const std::vector<std::string>& statements) {
    PGconn* connection = database_.Connection();
    QueryRows(connection, "BEGIN");
    std::string outcome = "ok";
    try {
      // The first refusal throws and skips the remaining statements, so a case of several
      // statements gives "ok" only when each of them passed.
      for (const std::string& sql : statements) QueryRows(connection, sql);
    } catch (const std::runtime_error& error) {
      outcome = PrimaryMessage(error.what());
    }
    // Needed after a refusal as well: PostgreSQL rejects further commands in a failed transaction
    // until it is rolled back. It also gives the next case the same four users again.
    QueryRows(connection, "ROLLBACK");
    return outcome;
  }

  TestDatabase database_;
};

TEST_F(UserGuardTest, TheLastActiveAdministratorStaysAndNobodyDeletesThemself) {
  AddUsers(database_.Connection());
  // The statements run in order in one transaction; outcome is "ok" or the exact message expected
  // from the first one refused.
  struct Case {
    const char* label;
    std::vector<std::string> statements;
    std::string outcome;
  };
  // The second argument of msp_DUsers is the user who deletes, 0 when nobody is logged on. Some
  // cases break two rules and so fix which message wins: user 1 deleting themself gets the
  // own-account message, not the last-administrator one, and user 3 gets it rather than the one
  // about not being an administrator. Lowering and deactivating user 1 at once reports the
  // lowering. The two calls of the save procedure differ only in the fifteenth argument, the
  // access level: 1 is refused, 0 passes.
  const Case cases[] = {
      {"deactivate the only active administrator",
       {"UPDATE app_user SET active = false WHERE id = 1"},
       kLastAdministratorDeactivated},
      {"make them a manager", {"UPDATE app_user SET access_level = 1 WHERE id = 1"}, kLastAdministratorLowered},
      {"make them an inactive recruiter",
       {"UPDATE app_user SET access_level = 2, active = false WHERE id = 1"},
       kLastAdministratorLowered},
      {"delete them, nobody logged on", {"SELECT msp_DUsers(1, 0)"}, kLastAdministratorDeleted},
      {"delete them by plain SQL", {"DELETE FROM app_user WHERE id = 1"}, kLastAdministratorDeleted},
      {"delete every user", {"DELETE FROM app_user"}, kLastAdministratorDeleted},
      {"change their name", {"UPDATE app_user SET first_name = 'Bo' WHERE id = 1"}, "ok"},
      {"the administrator deletes themself", {"SELECT msp_DUsers(1, 1)"}, kOwnAccount},
      {"a manager deletes themself", {"SELECT msp_DUsers(3, 3)"}, kOwnAccount},
      {"a manager deletes a recruiter", {"SELECT msp_DUsers(4, 3)"}, kNotAdministrator},
      {"an inactive administrator deletes a recruiter", {"SELECT msp_DUsers(4, 2)"}, kNotAdministrator},
      {"the administrator deletes a recruiter", {"SELECT msp_DUsers(4, 1)"}, "ok"},
      {"the administrator deletes the inactive administrator", {"SELECT msp_DUsers(2, 1)"}, "ok"},
      {"lower the inactive administrator", {"UPDATE app_user SET access_level = 2 WHERE id = 2"}, "ok"},
      {"a second active administrator first",
       {"UPDATE app_user SET active = true WHERE id = 2", "UPDATE app_user SET active = false WHERE id = 1",
        "SELECT msp_DUsers(1, 2)"},
       "ok"},
      {"then the second one too",
       {"UPDATE app_user SET active = true WHERE id = 2", "UPDATE app_user SET active = false WHERE id = 1",
        "UPDATE app_user SET access_level = 1 WHERE id = 2"},
       kLastAdministratorLowered},
      {"the save procedure lowers the last one",
       {"SELECT msp_IUUsers(1, 'B', '', '', 'boss', NULL, '', '', '', '', '', '', '', 1, 1, 0, 25, 0, '', '', 0, 0)"},
       kLastAdministratorLowered},
      {"the save procedure keeps them",
       {"SELECT msp_IUUsers(1, 'B', '', '', 'boss', NULL, '', '', '', '', '', '', "
        "'', 1, 0, 0, 25, 0, '', '', 0, 0)"},
       "ok"},
      {"no delete without naming who deletes", {"SELECT msp_DUsers(4)"}, "function msp_dusers(integer) does not exist"},
  };
  for (const Case& c : cases) EXPECT_EQ(Try(c.statements), c.outcome) << c.label;
  // Several cases delete a user successfully, so a count of four shows that their rollbacks took
  // effect.
  EXPECT_EQ(QueryRows(database_.Connection(), "SELECT count(*) FROM app_user"), (QueryResult{{"4"}}));
}

// Two sessions that each lower one of the last two active administrators:
// the second waits for the first and is refused once it has committed.
TEST_F(UserGuardTest, TwoSessionsCannotEachTakeAwayOneOfTheLastTwoAdministrators) {
  AddUsers(database_.Connection());
  // Users 1 and 2 are now both active administrators, so either change below would be allowed on
  // its own.
  QueryRows(database_.Connection(), "UPDATE app_user SET active = true WHERE id = 2");
  // Each side needs its own connection, since a connection has one transaction at a time.
  PgConnectionPtr first = TestCluster().Connect(database_.name());
  PgConnectionPtr second = TestCluster().Connect(database_.name());
  QueryRows(first.get(), "BEGIN");
  // Left uncommitted, this change is invisible to the second session, which would still count user
  // 1 as an administrator if it did not wait. The sessions update different rows, so row locks
  // from the updates alone would not make it wait.
  QueryRows(first.get(), "UPDATE app_user SET access_level = 1 WHERE id = 1");
  // Sent without waiting for the result. A blocking call would hold up this thread while the
  // second session waits for a COMMIT that only this thread can send.
  ASSERT_EQ(PQsendQuery(second.get(), "UPDATE app_user SET active = false WHERE id = 2"), 1);
  QueryRows(first.get(), "COMMIT");
  std::string outcome = "ok";
  // PQgetResult waits for the statement to finish and returns null once there are no more results;
  // each result has to be cleared by the caller.
  while (PGresult* result = PQgetResult(second.get())) {
    if (PQresultStatus(result) == PGRES_FATAL_ERROR) outcome = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY);
    PQclear(result);
  }
  EXPECT_EQ(outcome, kLastAdministratorDeactivated);
  // User 1 was lowered by the committed session, while user 2 keeps level 0 and stays active: one
  // administrator is left.
  EXPECT_EQ(
      QueryRows(database_.Connection(), "SELECT id, access_level, active FROM app_user WHERE id <= 2 ORDER BY id"),
      (QueryResult{{"1", "1", "t"}, {"2", "0", "t"}}));
}

// A database made before the guards, holding users, is guarded once brought up to date.
TEST(UserGuardUpgradeTest, AnOlderDatabaseWithUsersIsGuardedAfterTheUpgrade) {
  TestDatabase database = TestDatabase::CreateAtVersion("1.00");
  PGconn* connection = database.Connection();
  QueryRows(connection,
            "INSERT INTO app_user (login, access_level, active) VALUES ('boss', 0, true), ('ann', 2, true)");
  // An assertion that stops the test, because the checks below mean nothing on a database that was
  // not upgraded.
  ASSERT_TRUE(UpgradeDatabase(connection));
  EXPECT_EQ(QueryRows(connection, "SELECT version FROM msp_SInfo()"), (QueryResult{{std::string(SchemaVersion())}}));
  EXPECT_THROW(QueryRows(connection, "UPDATE app_user SET active = false WHERE login = 'boss'"), std::runtime_error);
  // The id is looked up by login because the insert above left the numbering to the database. The
  // guards let this delete through: ann is a recruiter, and 0 names nobody as the one deleting.
  QueryRows(connection, "SELECT msp_DUsers(id, 0) FROM app_user WHERE login = 'ann'");
  EXPECT_EQ(QueryRows(connection, "SELECT login FROM app_user"), (QueryResult{{"boss"}}));
}

}  // namespace
