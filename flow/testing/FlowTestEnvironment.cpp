#include "flow/testing/FlowTestEnvironment.h"

FlowTestEnvironment::FlowTestEnvironment(TestCluster::Durability durability)
    : DatabaseTestEnvironment({NLENGINEDB_PATH, NLFLOW_PATH}, durability) {}
