#include "ado/ConnectionPool.h"

#include <poll.h>

namespace ado {
namespace {

// Reads what an idle session received: a server that ended the session sends
// its message and then closes the socket, which shows as a failed read.
bool DrainIdleInput(PGconn* connection) {
  for (int round = 0; round < 4; ++round) {
    pollfd descriptor{PQsocket(connection), POLLIN, 0};
    if (descriptor.fd < 0) return false;
    if (poll(&descriptor, 1, 0) <= 0) return true;
    if (!PQconsumeInput(connection)) return false;
  }
  return PQstatus(connection) == CONNECTION_OK;
}

}  // namespace

ConnectionPool& ConnectionPool::Instance() {
  // Never destroyed: sessions may be returned by objects released during exit.
  static auto* pool = new ConnectionPool;
  return *pool;
}

std::unique_ptr<Session> ConnectionPool::Take(const std::string& key) {
  while (true) {
    std::unique_ptr<Session> session;
    {
      std::lock_guard lock(mutex_);
      auto found = idle_.find(key);
      if (found == idle_.end() || found->second.empty()) return nullptr;
      session = std::move(found->second.back());
      found->second.pop_back();
    }
    if (FinishReset(*session)) return session;
  }
}

void ConnectionPool::Give(std::unique_ptr<Session> session) {
  if (!session || !StartReset(*session)) return;
  std::lock_guard lock(mutex_);
  auto& sessions = idle_[session->PoolKey()];
  if (sessions.size() < kMaxIdlePerKey) sessions.push_back(std::move(session));
}

void ConnectionPool::Clear() {
  std::lock_guard lock(mutex_);
  idle_.clear();
}

std::size_t ConnectionPool::IdleCount(const std::string& key) {
  std::lock_guard lock(mutex_);
  auto found = idle_.find(key);
  return found == idle_.end() ? 0 : found->second.size();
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
  std::string reset = "SELECT pg_advisory_unlock_all(); RESET ALL;";
  for (const auto& statement : session.ResetStatements()) reset += " " + statement + ";";
  if (!PQsendQuery(connection, reset.c_str())) return false;
  session.resetPending = true;
  return true;
}

bool ConnectionPool::FinishReset(Session& session) {
  PGconn* connection = session.Native();
  bool healthy = PQstatus(connection) == CONNECTION_OK;
  if (session.resetPending) {
    while (PGresultPtr result{PQgetResult(connection)}) {
      ExecStatusType status = PQresultStatus(result.get());
      if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) healthy = false;
    }
    session.resetPending = false;
  }
  if (healthy && (!DrainIdleInput(connection) || session.Ended())) healthy = false;
  return healthy && PQstatus(connection) == CONNECTION_OK && PQtransactionStatus(connection) == PQTRANS_IDLE;
}

}  // namespace ado
