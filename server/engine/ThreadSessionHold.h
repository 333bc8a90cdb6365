#pragma once
// For as long as it lives, the data objects the calling thread uses share
// one database session: one borrow from the pool and one reset for a unit
// of work (a message's duplicate check and save) instead of one per call.

#include "com/Com.h"
#include "enginedb/NLEngineDb.h"

class CThreadSessionHold {
 public:
  // Throws TextError when the database gateway cannot be made.
  CThreadSessionHold();
  ~CThreadSessionHold();
  CThreadSessionHold(const CThreadSessionHold&) = delete;
  CThreadSessionHold& operator=(const CThreadSessionHold&) = delete;

 private:
  ComPtr<IBaseThreadSession> hold_;
};
