#pragma once
// A data-object test's world: a private registry in which the engine and the
// data-object libraries are registered, and connection settings that point
// at a test database of the test's own.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/testing/TestDatabase.h"
#include "testing/RegistryScope.h"

class FlowTestEnvironment {
 public:
  // The test database in the fast test cluster, or in the durable one.
  explicit FlowTestEnvironment(TestCluster::Durability durability = TestCluster::Durability::Fast);
  FlowTestEnvironment(const FlowTestEnvironment&) = delete;
  FlowTestEnvironment& operator=(const FlowTestEnvironment&) = delete;

  TestDatabase& Database() { return database_; }
  const std::string& Folder() const { return registry_.folder().path(); }

  // Runs SQL on the test database; fails the test on error.
  void Sql(const std::string& statement);
  // The first column of every row a query returns, as text ("<NULL>" for NULL).
  std::vector<std::string> Column(const std::string& query);
  std::string Scalar(const std::string& query);

 private:
  TestDatabase database_;
  RegistryScope registry_;
};
