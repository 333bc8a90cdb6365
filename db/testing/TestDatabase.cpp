/*
 * Gives a test a database under a unique name and drops it afterwards. The ways to create one lead
 * to a single constructor, which copies either the installed template or template0; an older
 * version is then built up by install steps. The connection opens on first use.
 */
#include "db/testing/TestDatabase.h"

#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>
#include <vector>

#include "db/DatabaseInstaller.h"
#include "db/testing/QueryRows.h"

TestDatabase::TestDatabase() : TestDatabase(Content::Schema, TestCluster::Durability::Fast) {}

TestDatabase::TestDatabase(TestCluster::Durability durability) : TestDatabase(Content::Schema, durability) {}

TestDatabase::TestDatabase(Content content, TestCluster::Durability durability)
    : cluster_(durability), name_(TestCluster::UniqueDatabaseName()) {
  cluster_.CreateDatabase(name_, content == Content::Schema ? cluster_.templateName() : "template0");
  // A copy keeps the template's schema but not the rights on the database.
  if (content == Content::Schema) RestrictDatabaseRights(Connection());
}

TestDatabase TestDatabase::CreateEmpty() { return TestDatabase(Content::Empty, TestCluster::Durability::Fast); }

TestDatabase TestDatabase::CreateAtVersion(std::string_view version) { return TestDatabase(version); }

TestDatabase::TestDatabase(std::string_view olderVersion)
    : TestDatabase(Content::Empty, TestCluster::Durability::Fast) {
  // The delegated constructor has finished by now, so the destructor runs and drops the database
  // even when the code below throws.
  const std::vector<InstallStep>& steps = InstallSteps();
  for (const UpgradeStart& start : UpgradeStarts()) {
    if (start.version != olderVersion) continue;
    // The step at firstStep is excluded: with a value of 3, steps 0, 1 and 2 are applied.
    ApplyInstallSteps(Connection(), {steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(start.firstStep)});
    QueryRows(Connection(), "UPDATE schema_version SET version = $1", {std::string(olderVersion)});
    return;
  }
  throw std::invalid_argument("no upgrade starts from schema version " + std::string(olderVersion));
}

TestDatabase::~TestDatabase() {
  connection_.reset();
  // A destructor must not throw, so a failed drop is reported as a test failure instead.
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
