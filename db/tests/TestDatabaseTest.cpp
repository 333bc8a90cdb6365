/*
 * Checks the helper that gives each database test a database of its own. A TestDatabase is either
 * a copy of the template with the schema in place or, through CreateEmpty, a bare one, and its
 * destructor drops it. The tests therefore put it in an inner scope and ask a TestCluster
 * afterwards whether the name still exists.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <exception>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "db/DatabaseInstaller.h"
#include "db/testing/QueryRows.h"
#include "db/testing/TestDatabase.h"
#include "testing/EnvironmentScope.h"

namespace {

using ::testing::HasSubstr;

QueryResult RecordedVersion(TestDatabase& database) {
  return QueryRows(database.Connection(), "SELECT * FROM msp_SInfo()");
}

TEST(TestDatabaseTest, CopyOfTemplateHoldsTheSchema) {
  TestDatabase database;
  EXPECT_EQ(RecordedVersion(database), (QueryResult{{std::string(SchemaVersion())}}));
}

TEST(TestDatabaseTest, EmptyDatabaseHoldsNoSchema) {
  TestDatabase database = TestDatabase::CreateEmpty();
  // to_regclass gives NULL for an unknown table instead of raising an error, so the query succeeds
  // without a schema.
  EXPECT_EQ(QueryRows(database.Connection(), "SELECT to_regclass('schema_version') IS NULL"), (QueryResult{{"t"}}));
}

TEST(TestDatabaseTest, ParallelDatabasesAreDistinctAndDroppedAfterUse) {
  constexpr int kThreads = 4;
  constexpr int kDatabasesPerThread = 3;
  std::mutex mutex;
  std::vector<std::string> names;

  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      // An exception that leaves a thread's function ends the whole program, so it is turned into
      // a test failure here.
      try {
        for (int i = 0; i < kDatabasesPerThread; ++i) {
          TestDatabase database;
          EXPECT_EQ(RecordedVersion(database), (QueryResult{{std::string(SchemaVersion())}}));
          // Declared after the database, the lock is released before the database is dropped, so
          // the drops can overlap too.
          std::lock_guard lock(mutex);
          names.push_back(database.name());
        }
      } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
      }
    });
  }
  for (std::thread& thread : threads) thread.join();

  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(),
            static_cast<size_t>(kThreads * kDatabasesPerThread));
  const TestCluster cluster;
  for (const std::string& name : names) EXPECT_FALSE(cluster.DatabaseExists(name)) << name;
}

TEST(TestDatabaseTest, DropEndsSessionsLeftOnTheDatabase) {
  const TestCluster cluster;
  // Declared outside the block so that the session is still open when the database's destructor
  // runs; PostgreSQL refuses a plain DROP DATABASE while other sessions are connected.
  PgConnectionPtr leftOpen;
  std::string name;
  {
    TestDatabase database;
    name = database.name();
    leftOpen = cluster.Connect(name);
  }
  EXPECT_FALSE(cluster.DatabaseExists(name));
}

TEST(TestDatabaseTest, MissingClusterSettingSaysHowToStartTheCluster) {
  for (const char* variable : {"KV_TEST_PGHOST", "KV_TEST_PGPORT", "KV_TEST_TEMPLATE"}) {
    SCOPED_TRACE(variable);
    EnvironmentScope unset(variable, std::nullopt);
    try {
      TestDatabase database;
      ADD_FAILURE() << "created " << database.name() << " without " << variable;
    } catch (const std::runtime_error& error) {
      EXPECT_THAT(error.what(), HasSubstr(variable));
      EXPECT_THAT(error.what(), HasSubstr("tools/testdb.sh start"));
    }
  }
}

}  // namespace
