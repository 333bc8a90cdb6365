#include "db/testing/TestDatabase.h"

#include <gtest/gtest.h>

#include <exception>

TestDatabase::TestDatabase() : TestDatabase(Content::Schema, TestCluster::Durability::Fast) {}

TestDatabase::TestDatabase(TestCluster::Durability durability) : TestDatabase(Content::Schema, durability) {}

TestDatabase::TestDatabase(Content content, TestCluster::Durability durability)
    : cluster_(durability), name_(TestCluster::UniqueDatabaseName()) {
  cluster_.CreateDatabase(name_, content == Content::Schema ? cluster_.templateName() : "template0");
}

TestDatabase TestDatabase::CreateEmpty() { return TestDatabase(Content::Empty, TestCluster::Durability::Fast); }

TestDatabase::~TestDatabase() {
  connection_.reset();
  try {
    cluster_.DropDatabase(name_);
  } catch (const std::exception& error) {
    ADD_FAILURE() << "cannot drop test database " << name_ << ": " << error.what();
  }
}

PGconn* TestDatabase::Connection() {
  if (!connection_) connection_ = cluster_.Connect(name_);
  return connection_.get();
}
