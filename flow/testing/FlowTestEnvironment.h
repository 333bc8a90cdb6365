#pragma once
// A data-object test's world: a private registry in which the engine and the
// data-object libraries are registered, and connection settings that point
// at a test database of the test's own.

#include "db/testing/DatabaseTestEnvironment.h"

class FlowTestEnvironment : public DatabaseTestEnvironment {
 public:
  // The test database in the fast test cluster, or in the durable one.
  explicit FlowTestEnvironment(TestCluster::Durability durability = TestCluster::Durability::Fast);
};
