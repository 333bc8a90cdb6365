#pragma once
// A benchmark's world: a private registry in which the given libraries are
// registered, and connection settings that point at a database on the
// benchmark cluster (bench/run.sh starts it): a throwaway one of its own, or
// a kept one that later runs on the same cluster find again (for data that
// takes long to make). With the engine registered, an administrator of the
// benchmark's own is logged on: the libraries act for him. The registry and
// the programs' data folder (KV_HOME) are in a private folder under $TMPDIR,
// removed with the world. At the small size (BenchSize.h) a kept database is
// a throwaway one too, so that runs at that size share nothing and leave
// nothing behind.

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "common/PrivateFolder.h"
#include "db/PgHandles.h"
#include "db/testing/TestCluster.h"
#include "db/testing/TestDatabase.h"

class BenchWorld {
 public:
  explicit BenchWorld(std::initializer_list<const char*> libraries);
  // On the database `keptName`, made from the schema template when missing
  // and never dropped.
  BenchWorld(std::initializer_list<const char*> libraries, const std::string& keptName);
  ~BenchWorld();
  BenchWorld(const BenchWorld&) = delete;
  BenchWorld& operator=(const BenchWorld&) = delete;

  PGconn* Connection();
  const std::string& DatabaseName() const { return name_; }
  // From here on the libraries' connections are the server's, as in KVServer.
  static void ActAsServer();
  // Runs SQL on the database; aborts the benchmark on error.
  void Sql(const std::string& statement);
  // The first column of every row of a query; aborts the benchmark on error.
  std::vector<std::string> Column(const std::string& query);
  // The first value of a query's first row; aborts when there is none.
  std::string Scalar(const std::string& query);

 private:
  PgResultPtr Run(const std::string& statement);
  void Register(std::initializer_list<const char*> libraries);
  void LogOnAdministrator();

  kvsys::PrivateFolder folder_;
  TestCluster cluster_;
  std::optional<TestDatabase> throwaway_;
  std::string name_;
  PgConnectionPtr kept_;
};
