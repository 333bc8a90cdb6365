#pragma once
// Tests of the engine library: a private registry with the library registered
// and the connection settings pointing at a test database of its own.

#include <gtest/gtest.h>

#include <string>

#include "db/testing/DatabaseTestEnvironment.h"
#include "enginedb/NLEngineDb.h"

class EngineFixture : public ::testing::Test {
 protected:
  // Runs SQL on the test database (creating test procedures); fails the test
  // on error. The engine connects as the client's role, which has no right
  // on the test's tables: procedures that use them run as their owner
  // (SECURITY DEFINER).
  void Sql(const std::string& statement) { world_.Sql(statement); }
  ComPtr<IBase> NewBase();
  ComPtr<IDbases> NewList();

  DatabaseTestEnvironment world_{{NLENGINEDB_PATH}};
};

// The entry at a position of a parameter list.
ComPtr<IDbase> EntryAt(IDbases& list, LONG position);

// Runs an engine call and returns the text it raised, or "" when it raised none.
std::string RaisedText(const std::function<HRESULT()>& call);
