#pragma once
// The throwaway PostgreSQL cluster the database tests share, started by
// tools/testdb.sh (./test.sh does that) and described by the environment:
// KV_TEST_PGHOST (socket folder), KV_TEST_PGPORT and KV_TEST_TEMPLATE (the
// database holding the installed schema, copied for each test). The fast
// cluster does not survive a crash of its server; its durable companion, in
// KV_TEST_DURABLE_PGHOST (same port and template name), does, for the tests
// that cause faults in the middle of a commit.

#include <string>

#include "db/DatabaseServer.h"
#include "db/PgHandles.h"

class TestCluster {
 public:
  enum class Durability { Fast, Durable };

  // A login of the fast cluster that may create databases (and rename the
  // ones it owns) but is no superuser; the calling OS user may connect as it.
  static constexpr const char* kCreatorRole = "kvtest_creator";

  // Reads the environment; throws std::runtime_error saying how to start the
  // cluster when a variable is missing.
  explicit TestCluster(Durability durability = Durability::Fast);

  const std::string& host() const { return server_.host; }
  const std::string& port() const { return server_.port; }
  const std::string& templateName() const { return template_; }

  // A connection to `database`, as the calling OS user's role or as `role`;
  // throws InstallError when it fails.
  PgConnectionPtr Connect(const std::string& database, const std::string& role = "") const;
  void CreateDatabase(const std::string& name, const std::string& templateName) const;
  // Drops the database when it exists, ending its sessions first.
  void DropDatabase(const std::string& name) const;
  bool DatabaseExists(const std::string& name) const;

  // A database name no other test of any process uses: "kvt_<pid>_<n>_<random>".
  static std::string UniqueDatabaseName();

 private:
  PgConnectionPtr ConnectToMaintenanceDatabase() const;

  ServerAddress server_;
  std::string template_;
};
