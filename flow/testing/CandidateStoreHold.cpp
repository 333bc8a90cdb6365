#include "flow/testing/CandidateStoreHold.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kLockKey = "4242";

std::string Query(PGconn* connection, const std::string& query) {
  PgResultPtr result(PQexec(connection, query.c_str()));
  EXPECT_EQ(PQresultStatus(result.get()), PGRES_TUPLES_OK) << PQresultErrorMessage(result.get());
  return PQntuples(result.get()) == 1 ? PQgetvalue(result.get(), 0, 0) : "";
}

}  // namespace

CandidateStoreHold::CandidateStoreHold(FlowTestEnvironment& world, const std::string& email)
    : holder_(world.Database().ConnectAs("")) {
  // The trigger runs inside the procedures, as the schema's owner, who may
  // take no advisory lock: it runs as the test's own role instead.
  world.Sql(std::string("CREATE FUNCTION hold_candidate_stores() RETURNS trigger LANGUAGE plpgsql "
                        "SECURITY DEFINER AS $$ BEGIN ") +
            "IF NEW.email = '" + email + "' THEN PERFORM pg_advisory_xact_lock_shared(" + kLockKey +
            "); END IF; RETURN NEW; END $$; "
            "CREATE TRIGGER hold_candidate_stores BEFORE INSERT ON candidate "
            "FOR EACH ROW EXECUTE FUNCTION hold_candidate_stores()");
  Query(holder_.get(), std::string("SELECT pg_advisory_lock(") + kLockKey + ")");
  held_ = true;
}

void CandidateStoreHold::Release() {
  if (!held_) return;
  Query(holder_.get(), std::string("SELECT pg_advisory_unlock(") + kLockKey + ")");
  held_ = false;
}

// The cluster's lock list holds every database's: only this test's database counts.
int CandidateStoreHold::Waiting() {
  return std::stoi(
      Query(holder_.get(), std::string("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' ") +
                               "AND objid = " + kLockKey + " AND NOT granted " +
                               "AND database = (SELECT oid FROM pg_database WHERE datname = current_database())"));
}
