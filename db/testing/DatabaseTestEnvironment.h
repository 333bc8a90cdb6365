#pragma once
// A test database the libraries connect to: a database of the test's own
// (see TestDatabase.h), a registry of the test's own in which the given
// libraries are registered, and the connection settings in it pointing at
// the database (integrated security).

#include <libpq-fe.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "db/testing/TestDatabase.h"
#include "testing/RegistryScope.h"

class DatabaseTestEnvironment {
 public:
  // `libraries` are paths of COM libraries to register; fails the running
  // test when one cannot be registered.
  explicit DatabaseTestEnvironment(std::initializer_list<const char*> libraries,
                                   TestCluster::Durability durability = TestCluster::Durability::Fast);
  DatabaseTestEnvironment(const DatabaseTestEnvironment&) = delete;
  DatabaseTestEnvironment& operator=(const DatabaseTestEnvironment&) = delete;

  TestDatabase& Database() { return database_; }
  const std::string& Folder() const { return registry_.folder().path(); }

  // Writes the connection settings for the test database again (after a
  // test pointed them elsewhere).
  void UseTestDatabase();

  // Runs SQL (one statement or several) on the test database; fails the test
  // on error.
  void Sql(const std::string& statement);
  // The first column of every row a query returns, as text ("<NULL>" for NULL).
  std::vector<std::string> Column(const std::string& query);
  // The first value of a query's result ("<no row>" when there is none).
  std::string Scalar(const std::string& query);

 private:
  TestDatabase database_;
  RegistryScope registry_;
};
