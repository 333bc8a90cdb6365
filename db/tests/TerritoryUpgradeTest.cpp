// Puerto Rico and the U.S. Virgin Islands come with the seed data; the
// upgrade brings them, their area codes and their locations into a database
// installed without them, and keeps what the agency entered itself.

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <string>

#include "db/DatabaseInstaller.h"
#include "db/testing/QueryRows.h"
#include "db/testing/TestDatabase.h"

namespace {

const char* const kStates =
    "SELECT s.short_name, s.full_name, string_agg(a.area_code, '|' ORDER BY a.area_code) FROM state s"
    " LEFT JOIN area a ON a.state_id = s.id WHERE s.short_name IN ('PR', 'VI')"
    " GROUP BY s.id ORDER BY s.short_name, s.id";
const char* const kLocations =
    "SELECT s.short_name, l.zip_code, l.name, l.county FROM location l JOIN state s ON s.id = l.state_id"
    " WHERE s.short_name IN ('PR', 'VI') ORDER BY l.zip_code, l.name";

// Makes a database of the version before the territories what that version
// installed: its seed had no rows of theirs.
void RemoveTerritories(TestDatabase& database) {
  QueryRows(database.Connection(), "DELETE FROM state WHERE short_name IN ('PR', 'VI')");
}

TEST(TerritoryUpgradeTest, ANewInstallationHoldsTheTerritories) {
  TestDatabase current;
  EXPECT_EQ(QueryRows(current.Connection(), kStates),
            (QueryResult{{"PR", "Puerto Rico", "787|939"}, {"VI", "Virgin Islands", "340"}}));
  EXPECT_EQ(QueryRows(current.Connection(),
                      "SELECT l.name, l.county, s.short_name FROM location l JOIN state s ON s.id = l.state_id"
                      " WHERE l.zip_code IN ('00901', '00802') ORDER BY l.zip_code"),
            (QueryResult{{"St Thomas", "St. Thomas", "VI"}, {"San Juan", "San Juan", "PR"}}));
}

TEST(TerritoryUpgradeTest, TheUpgradeAddsWhatANewInstallationHolds) {
  TestDatabase current;
  TestDatabase database = TestDatabase::CreateAtVersion("1.11");
  RemoveTerritories(database);
  ASSERT_EQ(QueryRows(database.Connection(), kStates), QueryResult{});

  ASSERT_TRUE(UpgradeDatabase(database.Connection()));

  EXPECT_EQ(QueryRows(database.Connection(), kStates), QueryRows(current.Connection(), kStates));
  const QueryResult locations = QueryRows(database.Connection(), kLocations);
  EXPECT_EQ(locations, QueryRows(current.Connection(), kLocations));
  EXPECT_GT(locations.size(), 100u);
}

// Puerto Rico entered by hand, with one of its area codes and one location:
// the upgrade adds the missing area code and locations to that row.
TEST(TerritoryUpgradeTest, TheUpgradeKeepsTheAgencysOwnRows) {
  TestDatabase current;
  TestDatabase database = TestDatabase::CreateAtVersion("1.11");
  RemoveTerritories(database);
  PGconn* connection = database.Connection();
  QueryRows(connection, "INSERT INTO state (short_name, full_name) VALUES ('pr', 'Porto Rico')");
  QueryRows(connection, "INSERT INTO area (state_id, area_code) SELECT id, '787' FROM state WHERE short_name = 'PR'");
  QueryRows(connection,
            "INSERT INTO location (state_id, name, zip_code, county)"
            " SELECT id, 'San Juan', '00901', 'Capital' FROM state WHERE short_name = 'PR'");

  ASSERT_TRUE(UpgradeDatabase(connection));

  EXPECT_EQ(QueryRows(connection, kStates),
            (QueryResult{{"pr", "Porto Rico", "787|939"}, {"VI", "Virgin Islands", "340"}}));
  EXPECT_EQ(QueryRows(connection, "SELECT l.county FROM location l WHERE l.zip_code = '00901' AND l.name = 'San Juan'"),
            (QueryResult{{"Capital"}}));
  EXPECT_EQ(QueryRows(connection, "SELECT count(*) FROM location WHERE zip_code = '00680'"), (QueryResult{{"1"}}));
  EXPECT_EQ(QueryRows(connection, kLocations).size(), QueryRows(current.Connection(), kLocations).size());
}

}  // namespace
