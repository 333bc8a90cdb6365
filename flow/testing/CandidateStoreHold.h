#pragma once
// Holds in the database every store of a new candidate with one e-mail
// address, until Release: a trigger of the test makes such an insert wait
// for an advisory lock the hold keeps on a connection of its own. One hold
// per test database.

#include <string>

#include "db/PgHandles.h"
#include "flow/testing/FlowTestEnvironment.h"

class CandidateStoreHold {
 public:
  CandidateStoreHold(FlowTestEnvironment& world, const std::string& email);
  CandidateStoreHold(const CandidateStoreHold&) = delete;
  CandidateStoreHold& operator=(const CandidateStoreHold&) = delete;
  ~CandidateStoreHold() { Release(); }

  // Lets the held stores, and every later one, go on.
  void Release();
  // How many stores wait for the hold now.
  int Waiting();

 private:
  PgConnectionPtr holder_;
  bool held_ = false;
};
