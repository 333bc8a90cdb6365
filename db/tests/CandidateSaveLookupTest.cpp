// The save of a candidate finds a stored candidate by its e-mail address
// through the address index even under a generic plan, the plan PL/pgSQL
// settles on for a procedure it has run a few times: a sequential scan there
// made every save read the whole candidate table.

#include <gtest/gtest.h>

#include <string>

#include "db/testing/QueryRows.h"
#include "db/testing/TestDatabase.h"

namespace {

// A new candidate (id -1) with the given address, as the server saves one.
constexpr const char* kSaveNew =
    "SELECT idret, operation FROM msp_IUCandidates(-1, 0, 'from', 'to', 'date', 'First', 'Last', $1, '', '', 0, "
    "'', 0, 0, 0, '', '', 0, 0, '', '', 0, '', '', 1, 0, 0, NULL, 0, 0, 0, 1, 0, '', '', 0, '', 0, 0)";

// How often the candidate table was read whole and its address index used,
// as the statistics collector counts them.
QueryRow ScanCounts(PGconn* connection) {
  // The session's counts reach the shared statistics when it goes idle.
  QueryRows(connection, "SELECT pg_stat_force_next_flush()");
  return QueryRows(connection,
                   "SELECT t.seq_scan, i.idx_scan FROM pg_stat_user_tables t, pg_stat_user_indexes i"
                   " WHERE t.relid = 'candidate'::regclass AND i.indexrelid = 'candidate_email'::regclass")
      .at(0);
}

TEST(CandidateSaveLookupTest, AStoredAddressIsFoundThroughItsIndexUnderAGenericPlan) {
  const struct {
    const char* label;
    const char* statistics;  // run after the candidates are stored
  } cases[] = {
      {"statistics of the stored candidates", "ANALYZE candidate"},
      {"statistics of the empty table, as installed", "SELECT 1"},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.label);
    TestDatabase database;
    PGconn* connection = database.Connection();
    QueryRows(connection, "ALTER TABLE candidate SET (autovacuum_enabled = false)");
    // 2,000 addresses, 500 candidates without one, and the address of
    // candidate 7 once more on a later candidate.
    QueryRows(connection,
              "INSERT INTO candidate (id, email) SELECT g, 'person' || g || '@example.com'"
              " FROM generate_series(1, 2000) AS g");
    QueryRows(connection, "INSERT INTO candidate (id, email) SELECT g, '' FROM generate_series(2001, 2500) AS g");
    QueryRows(connection, "INSERT INTO candidate (id, email) VALUES (2501, 'person7@example.com')");
    QueryRows(connection, testCase.statistics);
    QueryRows(connection, "SET plan_cache_mode = force_generic_plan");
    const QueryRow before = ScanCounts(connection);

    // The oldest candidate of the address, whatever the case of the letters.
    EXPECT_EQ(QueryRows(connection, kSaveNew, {"PERSON7@Example.COM"}), (QueryResult{{"7", "0"}}));
    EXPECT_EQ(QueryRows(connection, kSaveNew, {"person1999@example.com"}), (QueryResult{{"1999", "0"}}));

    const QueryRow after = ScanCounts(connection);
    EXPECT_EQ(after.at(0), before.at(0)) << "the candidate table was read whole";
    EXPECT_EQ(std::stol(after.at(1)) - std::stol(before.at(1)), 2) << "the address index was not used";
  }
}

}  // namespace
