// Taking, freeing and re-statusing a candidate through
// ICandidates::UpdateStatus: the database decides against the acting user and
// the candidate's recruiter as stored at that moment, so a refused change
// stores nothing, and of two users taking one free candidate at once exactly
// one wins. The acting user is the one logged on: a session acts for nobody
// else.

#include <libpq-fe.h>
#include <unistd.h>

#include <string>

#include "FlowTest.h"
#include "db/testing/TestCluster.h"

namespace {

// Users: 1 and 2 are linked to project 7, 3 is not, 4 owns the project
// without a link, 5 is linked but no longer active, 6 was linked once (a
// recruiter who left the project).
constexpr LONG kAnn = 1, kBob = 2, kCarl = 3, kOwner = 4, kGone = 5, kLeft = 6;
constexpr LONG kCandidate = 501;

class CandidateOwnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world_.Sql(
        "INSERT INTO app_user (id, login, password_hash, access_level, active) SELECT id, login, "
        "kv_password_hash('pw'), level, active FROM (VALUES (1, 'ann', 2, true), (2, 'bob', 2, true),"
        " (3, 'carl', 2, true), (4, 'olga', 1, true), (5, 'gone', 2, false), (6, 'left', 2, true)) AS u(id, login, "
        "level, active);"
        "INSERT INTO project (id, name, owner_id) VALUES (7, 'Seven', 4);"
        "INSERT INTO project_user (project_id, user_id) VALUES (7, 1), (7, 2), (7, 5);"
        "INSERT INTO candidate_status (id, status_name) VALUES (3, 'Submitted');"
        "INSERT INTO candidate (id, first_name, project_id, recruter, status) VALUES (501, 'Dora', 7, 0, 0)");
  }

  void SetRecruiter(LONG recruiter) {
    world_.Sql("UPDATE candidate SET recruter = " + std::to_string(recruiter) + ", status = 0 WHERE id = 501");
  }
  std::string Stored(const char* column) {
    return world_.Scalar(std::string("SELECT ") + column + " FROM candidate WHERE id = 501");
  }

  // Logs the user on (0: nobody). The inactive user is logged on while
  // active and deactivated afterwards, as an administrator may do meanwhile.
  void ActAs(LONG user) {
    FlowTestEnvironment::LogOff();
    if (user == 0) return;
    const std::string id = std::to_string(user);
    if (user == kGone) world_.Sql("UPDATE app_user SET active = true WHERE id = " + id);
    FlowTestEnvironment::LogOn(world_.Scalar("SELECT login FROM app_user WHERE id = " + id), "pw");
    if (user == kGone) world_.Sql("UPDATE app_user SET active = false WHERE id = " + id);
  }

  // The candidate as the result list holds it (loaded by its project's
  // owner), changed as the status page changes it, stored for the acting
  // user, who is logged on.
  HRESULT Change(LONG actingUser, LONG newRecruiter, SHORT newStatus, ComPtr<ICandidate>& record) {
    ActAs(kOwner);
    candidates_ = Create<ICandidates>(CLSID_CandidatesObj);
    EXPECT_EQ(candidates_->InitOne(kCandidate), S_OK);
    record = At<ICandidate>(*candidates_.Get(), 0);
    record->put_Recruter(newRecruiter);
    record->put_Status(newStatus);
    ActAs(actingUser);
    return candidates_->UpdateStatus(0, actingUser);
  }

  // Whether the backend comes to wait on a lock within ten seconds (asked on
  // a connection of its own: a transaction sees one snapshot of the activity).
  bool WaitsOnALock(int backend) {
    PgConnectionPtr watcher = TestCluster().Connect(world_.Database().name());
    const std::string pid = std::to_string(backend);
    const char* values[] = {pid.c_str()};
    for (int attempt = 0; attempt < 200; ++attempt) {
      PGresult* result = PQexecParams(watcher.get(),
                                      "SELECT count(*) FROM pg_stat_activity WHERE pid = $1::int"
                                      " AND wait_event_type = 'Lock'",
                                      1, nullptr, values, nullptr, nullptr, 0);
      const bool waiting = PQresultStatus(result) == PGRES_TUPLES_OK && std::string(PQgetvalue(result, 0, 0)) == "1";
      PQclear(result);
      if (waiting) return true;
      usleep(50000);
    }
    return false;
  }

  FlowTestEnvironment world_{FlowTestEnvironment::Logon::Nobody};
  ComPtr<ICandidates> candidates_;
};

TEST_F(CandidateOwnerTest, OnlyTheOwnerRulesAllowAChange) {
  struct Case {
    const char* label;
    LONG stored;  // recruiter before
    LONG acting;
    LONG newRecruiter;
    SHORT newStatus;
    HRESULT expected;
    LONG recruiterAfter;
    SHORT statusAfter;
  };
  const Case cases[] = {
      {"a linked user takes a free candidate", 0, kAnn, kAnn, 0, S_OK, kAnn, 0},
      {"the project's owner takes a free candidate", 0, kOwner, kOwner, 0, S_OK, kOwner, 0},
      {"taking and a status in one step", 0, kAnn, kAnn, 3, S_OK, kAnn, 3},
      {"a user outside the project cannot take", 0, kCarl, kCarl, 0, S_FALSE, 0, 0},
      {"a user deactivated since his logon cannot take", 0, kGone, kGone, 0, E_FAIL, 0, 0},
      {"nobody takes a colleague's candidate", kBob, kAnn, kAnn, 0, S_FALSE, kBob, 0},
      {"a recruiter who left the project leaves it free", kLeft, kAnn, kAnn, 0, S_OK, kAnn, 0},
      {"the owner sets it free", kAnn, kAnn, 0, 0, S_OK, 0, 0},
      {"the owner gives a status", kAnn, kAnn, kAnn, 3, S_OK, kAnn, 3},
      {"the owner gives it to a colleague", kAnn, kAnn, kBob, 0, S_FALSE, kAnn, 0},
      {"a user outside the project cannot free another's", kBob, kCarl, 0, 0, S_FALSE, kBob, 0},
      {"a colleague cannot free another's", kBob, kAnn, 0, 0, S_FALSE, kBob, 0},
      {"a colleague cannot give another's a status", kBob, kAnn, kBob, 3, S_FALSE, kBob, 0},
      {"a user outside cannot free a free one (no change)", 0, kCarl, 0, 3, S_FALSE, 0, 0},
      {"nobody logged on", 0, 0, 0, 3, E_FAIL, 0, 0},
  };
  for (const Case& c : cases) {
    SetRecruiter(c.stored);
    ComPtr<ICandidate> record;
    EXPECT_EQ(Change(c.acting, c.newRecruiter, c.newStatus, record), c.expected) << c.label;
    EXPECT_EQ(Stored("recruter"), std::to_string(c.recruiterAfter)) << c.label;
    EXPECT_EQ(Stored("status"), std::to_string(c.statusAfter)) << c.label;
    // A refusal leaves the record showing what is stored (a failure is reported instead).
    if (c.expected == E_FAIL) continue;
    EXPECT_EQ(Get<LONG>(*record.Get(), &ICandidate::get_Recruter), c.recruiterAfter) << c.label;
    EXPECT_EQ(Get<SHORT>(*record.Get(), &ICandidate::get_Status), c.statusAfter) << c.label;
  }
}

// Testers' report: after "Take this candidate" the list named the new
// recruiter but the export of the same candidate named none. A stored change
// brings its status and recruiter names into the record.
TEST_F(CandidateOwnerTest, AStoredChangeBringsItsStatusAndRecruiterNames) {
  world_.Sql("UPDATE app_user SET first_name = 'Ann', last_name = 'Lee' WHERE id = 1");
  struct Case {
    const char* label;
    LONG stored;
    LONG newRecruiter;
    SHORT newStatus;
    const char* recruiterName;
    const char* statusName;
  };
  const Case cases[] = {
      {"taken", 0, kAnn, 0, "Ann Lee", ""},
      {"taken with a status", 0, kAnn, 3, "Ann Lee", "Submitted"},
      {"set free", kAnn, 0, 0, "", ""},
  };
  for (const Case& c : cases) {
    SetRecruiter(c.stored);
    ComPtr<ICandidate> record;
    ASSERT_EQ(Change(kAnn, c.newRecruiter, c.newStatus, record), S_OK) << c.label;
    EXPECT_EQ(Text(*record.Get(), &ICandidate::get_RecruterName), c.recruiterName) << c.label;
    EXPECT_EQ(Text(*record.Get(), &ICandidate::get_StatusName), c.statusName) << c.label;
  }
}

TEST_F(CandidateOwnerTest, ARemovedCandidateIsRefusedAndKeepsItsValues) {
  ActAs(kAnn);
  ComPtr<ICandidate> record;
  candidates_ = Create<ICandidates>(CLSID_CandidatesObj);
  ASSERT_EQ(candidates_->InitOne(kCandidate), S_OK);
  record = At<ICandidate>(*candidates_.Get(), 0);
  world_.Sql("DELETE FROM candidate WHERE id = 501");
  record->put_Recruter(kAnn);
  EXPECT_EQ(candidates_->UpdateStatus(0, kAnn), S_FALSE);
  EXPECT_EQ(Get<LONG>(*record.Get(), &ICandidate::get_Recruter), kAnn);
}

// Two recruiters press "Take this candidate" at the same moment on two
// connections: Ann's change is made but not yet committed when Bob's
// arrives; Bob's waits for the row and then finds it taken.
TEST_F(CandidateOwnerTest, TwoConnectionsRacingForOneCandidateExactlyOneWins) {
  PGconn* ann = world_.Database().Connection();
  PgConnectionPtr bob = TestCluster().Connect(world_.Database().name());
  ASSERT_EQ(PQstatus(bob.get()), CONNECTION_OK);
  const char* take = "SELECT o_changed, o_recruter FROM msp_UCandidateStatus($1::int, 0, $2::int, $2::int)";
  auto run = [&](PGconn* connection, LONG user) {
    const std::string id = std::to_string(kCandidate), userText = std::to_string(user);
    const char* values[] = {id.c_str(), userText.c_str()};
    return PQexecParams(connection, take, 2, nullptr, values, nullptr, nullptr, 0);
  };

  PQclear(PQexec(ann, "BEGIN"));
  PGresult* annResult = run(ann, kAnn);
  ASSERT_EQ(PQresultStatus(annResult), PGRES_TUPLES_OK) << PQerrorMessage(ann);
  EXPECT_STREQ(PQgetvalue(annResult, 0, 0), "1");
  PQclear(annResult);

  const std::string id = std::to_string(kCandidate), bobText = std::to_string(kBob);
  const char* values[] = {id.c_str(), bobText.c_str()};
  ASSERT_EQ(PQsendQueryParams(bob.get(), take, 2, nullptr, values, nullptr, nullptr, 0), 1);
  // Bob's statement waits on Ann's row lock until she commits.
  EXPECT_TRUE(WaitsOnALock(PQbackendPID(bob.get())));
  PQclear(PQexec(ann, "COMMIT"));

  PGresult* bobResult = PQgetResult(bob.get());
  ASSERT_EQ(PQresultStatus(bobResult), PGRES_TUPLES_OK) << PQerrorMessage(bob.get());
  EXPECT_STREQ(PQgetvalue(bobResult, 0, 0), "0");
  EXPECT_EQ(std::string(PQgetvalue(bobResult, 0, 1)), std::to_string(kAnn));
  PQclear(bobResult);
  while (PGresult* rest = PQgetResult(bob.get())) PQclear(rest);
  EXPECT_EQ(Stored("recruter"), std::to_string(kAnn));
}

}  // namespace
