#pragma once
// A database of its own for one test, in the shared test cluster (see
// TestCluster.h): created on construction, dropped on destruction.
//
//   TestDatabase database;                         // the full schema installed
//   auto empty = TestDatabase::CreateEmpty();      // nothing installed
//   auto old = TestDatabase::CreateAtVersion("1.00");  // an older schema, to upgrade
//   PGresult* r = PQexec(database.Connection(), "SELECT * FROM msp_SInfo()");

#include <libpq-fe.h>

#include <string>
#include <string_view>

#include "db/PgHandles.h"
#include "db/testing/TestCluster.h"

class TestDatabase {
 public:
  // A copy of the cluster's template database: the whole schema, installed.
  // Throws when the cluster's settings are missing or creation fails.
  TestDatabase();
  // The same in the fast or the durable cluster.
  explicit TestDatabase(TestCluster::Durability durability);
  // An empty database (a copy of template0), for installing into.
  static TestDatabase CreateEmpty();
  // A database as an older version of the schema left it: the steps before
  // that version's upgrade start (UpgradeStarts), and that version recorded.
  // Throws when the version is not one the schema can be brought up from.
  static TestDatabase CreateAtVersion(std::string_view version);

  TestDatabase(const TestDatabase&) = delete;
  TestDatabase& operator=(const TestDatabase&) = delete;
  // Closes the connection and drops the database, ending any session left on it.
  ~TestDatabase();

  const std::string& name() const { return name_; }
  const std::string& host() const { return cluster_.host(); }
  const std::string& port() const { return cluster_.port(); }

  // A connection to this database for the test's own statements, opened on
  // first use and closed with the database.
  PGconn* Connection();
  // A new connection as one of the programs' roles ("kv_client", "kv_server").
  PgConnectionPtr ConnectAs(const std::string& role) const { return cluster_.Connect(name_, role); }

 private:
  enum class Content { Schema, Empty };
  TestDatabase(Content content, TestCluster::Durability durability);
  explicit TestDatabase(std::string_view olderVersion);

  TestCluster cluster_;
  std::string name_;
  PgConnectionPtr connection_;
};
