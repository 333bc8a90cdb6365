#pragma once
// A benchmark's world: a private registry in which the given libraries are
// registered, and connection settings that point at a database of its own on
// the benchmark cluster (bench/run.sh starts it).

#include <initializer_list>
#include <string>

#include "db/testing/TestDatabase.h"

class BenchWorld {
 public:
  explicit BenchWorld(std::initializer_list<const char*> libraries);
  ~BenchWorld();
  BenchWorld(const BenchWorld&) = delete;
  BenchWorld& operator=(const BenchWorld&) = delete;

  TestDatabase& Database() { return database_; }
  // Runs SQL on the database; aborts the benchmark on error.
  void Sql(const std::string& statement);

 private:
  std::string folder_;
  TestDatabase database_;
};
