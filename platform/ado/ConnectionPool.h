#pragma once
// Sessions kept open per connection string inside the process, as OLE DB
// session pooling does: a connection that is closed goes back to the pool,
// reset (transaction rolled back, settings and session locks released,
// set-up tables emptied), and the next open of the same string takes it.
//
// The reset is sent when the session is returned and its answer read when the
// session is taken again, so neither open nor close waits for the server, and
// sessions are taken oldest first so the server has done the reset by then.
//
// A thread may hold its session for a unit of work (one message's duplicate
// check and save): while it does, a session it returns idle, outside a
// transaction, is kept for the thread's next open of the same string without
// a reset, and goes back to the pool, reset, when the hold ends.

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ado/Session.h"

namespace ado {

class ConnectionPool {
 public:
  static ConnectionPool& Instance();

  // An idle session for `key` that is still usable, or nullptr.
  std::unique_ptr<Session> Take(const std::string& key);
  // Returns a session; it is dropped when it cannot be reset or the pool for
  // its key is full.
  void Give(std::unique_ptr<Session> session);
  // Closes every idle session.
  void Clear();

  // Holds may nest; the outermost one's end returns the kept session.
  void HoldThreadSession();
  void ReleaseThreadSession();

  std::size_t IdleCount(const std::string& key);

  static constexpr std::size_t kMaxIdlePerKey = 16;

 private:
  void Pool(std::unique_ptr<Session> session);
  bool FinishReset(Session& session);
  bool StartReset(Session& session);
  static bool PrepareReset(Session& session);

  std::mutex mutex_;
  std::unordered_map<std::string, std::deque<std::unique_ptr<Session>>> idle_;
  std::unordered_set<std::string> secondOpened_;  // keys for which Take once asked for a second session
};

}  // namespace ado
