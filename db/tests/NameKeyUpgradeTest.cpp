// The upgrade gives the candidates a database already holds the keys their
// names are searched by, so that a name written without its accents finds
// them as it finds the candidates received after the upgrade.

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <string>

#include "db/DatabaseInstaller.h"
#include "db/testing/QueryRows.h"
#include "db/testing/TestDatabase.h"

namespace {

// The ids the candidate search finds for a first and a last name, each with
// its accuracy (0 begins with, 1 exact, 2 contains), newest received first.
std::string FoundIds(PGconn* connection, const std::string& first, int firstAccuracy, const std::string& last,
                     int lastAccuracy) {
  const QueryResult rows = QueryRows(
      connection,
      "SELECT array_to_string(kv_found_candidate_ids(0, $1, $2::int, $3, $4::int, '', '', '', '', '', '', '', '',"
      " '', '', 0, -1, 0, -1, -1, -1, NULL, 0, -1, -1, -1, '', 0, 0), ',')",
      {first, std::to_string(firstAccuracy), last, std::to_string(lastAccuracy)});
  return rows.at(0).at(0);
}

TEST(NameKeyUpgradeTest, StoredCandidatesAreFoundByTheirNamesWithoutAccentsAfterTheUpgrade) {
  TestDatabase database = TestDatabase::CreateAtVersion("1.13");
  PGconn* connection = database.Connection();
  QueryRows(connection,
            "INSERT INTO candidate (id, first_name, last_name, receive_date) VALUES"
            " (1, 'José', 'García-López', localtimestamp - interval '1 day'),"
            " (2, 'Zoë', 'Øster', localtimestamp - interval '2 days'),"
            " (3, 'Jose', 'Garcia', localtimestamp - interval '3 days')");

  ASSERT_TRUE(UpgradeDatabase(connection));

  const struct {
    const char* first;
    int firstAccuracy;
    const char* last;
    int lastAccuracy;
    const char* expected;
  } cases[] = {
      {"", 0, "garcia", 0, "1,3"}, {"", 0, "GARCIA-LOPEZ", 1, "1"}, {"", 0, "garcía", 1, "3"},
      {"", 0, "lopez", 2, "1"},    {"", 0, "oster", 1, "2"},        {"ZOE", 1, "", 0, "2"},
      {"josé", 0, "", 0, "1,3"},   {"jose", 1, "garcia-", 0, "1"},  {"", 0, "garza", 0, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FoundIds(connection, c.first, c.firstAccuracy, c.last, c.lastAccuracy), c.expected)
        << c.first << " (" << c.firstAccuracy << ") " << c.last << " (" << c.lastAccuracy << ")";
  }

  // A name changed after the upgrade is found by its new key.
  QueryRows(connection, "UPDATE candidate SET last_name = 'Müller' WHERE id = 3");
  EXPECT_EQ(FoundIds(connection, "", 0, "muller", 1), "3");
  EXPECT_EQ(FoundIds(connection, "", 0, "garcia", 0), "1");
}

}  // namespace
