#pragma once
// CMailboxLock: a database advisory lock on one POP3 account, held on a
// database connection of its own while a session reads the mailbox, so that
// two servers (on two machines) sharing the database never read the same
// mailbox at once. The lock goes with the connection: when the object goes,
// or when the connection is lost.

#include <string_view>

#include "com/Com.h"
#include "enginedb/NLEngineDb.h"

class CMailboxLock {
 public:
  // Tries to take the lock of the account (server, login, port) without
  // waiting. Throws ComError or TextError when the database cannot be asked.
  static CMailboxLock TryLock(std::string_view server, std::string_view login, int port);

  bool Held() const { return held_; }

 private:
  CMailboxLock(ComPtr<IBase> connection, bool held) : connection_(std::move(connection)), held_(held) {}

  ComPtr<IBase> connection_;
  bool held_ = false;
};
