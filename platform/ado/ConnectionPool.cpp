#include "ado/ConnectionPool.h"

#include <poll.h>

namespace ado {
namespace {

bool HasInput(PGconn* connection) {
  pollfd descriptor{PQsocket(connection), POLLIN, 0};
  return descriptor.fd >= 0 && poll(&descriptor, 1, 0) > 0;
}

// The calling thread's holds, and the session it returned while holding.
struct ThreadHold {
  int holds = 0;
  std::unique_ptr<Session> kept;
};
thread_local ThreadHold t_hold;

}  // namespace

ConnectionPool& ConnectionPool::Instance() {
  // Never destroyed: sessions may be returned by objects released during exit.
  static auto* pool = new ConnectionPool;
  return *pool;
}

// Sessions are taken oldest first, so a returned session has the time the
// next one is in use to get its reset done on the server. A lone session
// whose reset is still running is left alone once: the caller opens a second
// one, and from then on the two take turns without waiting for a reset.
std::unique_ptr<Session> ConnectionPool::Take(const std::string& key) {
  if (t_hold.kept && t_hold.kept->PoolKey() == key) {
    std::unique_ptr<Session> kept = std::move(t_hold.kept);
    if (FinishReset(*kept)) return kept;
  }
  while (true) {
    std::unique_ptr<Session> session;
    {
      std::lock_guard lock(mutex_);
      auto found = idle_.find(key);
      if (found == idle_.end() || found->second.empty()) return nullptr;
      auto& sessions = found->second;
      Session& oldest = *sessions.front();
      if (sessions.size() == 1 && oldest.ResetPending() && !secondOpened_.count(key) && !HasInput(oldest.Native())) {
        secondOpened_.insert(key);
        return nullptr;
      }
      session = std::move(sessions.front());
      sessions.pop_front();
    }
    if (FinishReset(*session)) return session;
  }
}

void ConnectionPool::Give(std::unique_ptr<Session> session) {
  if (t_hold.holds > 0 && !t_hold.kept && session && !session->HoldsLargeBuffers() &&
      PQstatus(session->Native()) == CONNECTION_OK && PQtransactionStatus(session->Native()) == PQTRANS_IDLE) {
    t_hold.kept = std::move(session);
    return;
  }
  Pool(std::move(session));
}

void ConnectionPool::Pool(std::unique_ptr<Session> session) {
  if (!session || session->HoldsLargeBuffers() || !StartReset(*session)) return;
  std::lock_guard lock(mutex_);
  auto& sessions = idle_[session->PoolKey()];
  if (sessions.size() < kMaxIdlePerKey) sessions.push_back(std::move(session));
}

void ConnectionPool::Clear() {
  std::lock_guard lock(mutex_);
  idle_.clear();
  secondOpened_.clear();
}

void ConnectionPool::HoldThreadSession() { ++t_hold.holds; }

void ConnectionPool::ReleaseThreadSession() {
  if (t_hold.holds == 0 || --t_hold.holds > 0) return;
  Pool(std::move(t_hold.kept));
}

std::size_t ConnectionPool::IdleCount(const std::string& key) {
  std::lock_guard lock(mutex_);
  auto found = idle_.find(key);
  return found == idle_.end() ? 0 : found->second.size();
}

bool ConnectionPool::PrepareReset(Session& session) {
  PGconn* connection = session.Native();
  std::string sql;
  if (session.HasResetPrepared()) sql = std::string("DEALLOCATE ") + Session::kResetStatement + "; ";
  sql += std::string("PREPARE ") + Session::kResetStatement + " AS " + session.ResetStatementText();
  PGresultPtr result(PQexec(connection, sql.c_str()));
  if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) return false;
  session.MarkResetPrepared();
  return true;
}

bool ConnectionPool::StartReset(Session& session) {
  PGconn* connection = session.Native();
  if (PQstatus(connection) != CONNECTION_OK) return false;
  switch (PQtransactionStatus(connection)) {
    case PQTRANS_IDLE:
      break;
    case PQTRANS_INTRANS:
    case PQTRANS_INERROR: {
      PGresultPtr result(PQexec(connection, "ROLLBACK"));
      if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) return false;
      break;
    }
    default:  // a command still running, or a broken connection
      return false;
  }
  if (session.NeedsResetPrepared() && !PrepareReset(session)) return false;
  return session.SendReset();
}

// Reads the reset's answer, and with it whatever else the server sent while
// the session was idle: a server that ended the session sends a FATAL message
// (seen by the session's notice receiver) and closes the socket (a failed read).
bool ConnectionPool::FinishReset(Session& session) {
  PGconn* connection = session.Native();
  bool healthy = PQstatus(connection) == CONNECTION_OK && PQconsumeInput(connection);
  if (healthy && session.ResetPending()) healthy = session.ReadReset();
  PQisBusy(connection);  // parses what followed the answer
  if (session.Ended()) healthy = false;
  return healthy && PQstatus(connection) == CONNECTION_OK && PQtransactionStatus(connection) == PQTRANS_IDLE;
}

}  // namespace ado
