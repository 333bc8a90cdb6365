/*
 * Opens, pools and closes one libpq session. BeginConnect either takes an idle session from the
 * pool or starts a non-blocking connect, which PollOpen then drives step by step; Open is the same
 * path in a loop with a deadline. The state is not stored but follows from which of session_ and
 * connecting_ is set, and at most one of them is, so each step that sets one must have cleared the
 * other.
 */
#include "ado/Connection.h"

#include <poll.h>

#include <map>
#include <mutex>
#include <tuple>

#include "ado/AdoError.h"
#include "ado/CancellableStatement.h"
#include "ado/ConnectionPool.h"

namespace ado {
namespace {

// The separators keep different lists apart: without them, name "ab" with value "c" and name "a"
// with value "bc" would give the same key, and one could be handed the other's session.
std::string PoolKeyOf(const ConnectionParameters& parameters) {
  std::string key;
  for (const auto& [name, value] : parameters) {
    key += name;
    key += '\x1f';
    key += value;
    key += '\x1e';
  }
  return key;
}

// Waits until the socket is ready for what libpq asked, or the time is up.
void WaitForSocket(PGconn* connection, PostgresPollingStatusType state, std::chrono::milliseconds wait) {
  pollfd descriptor{PQsocket(connection), static_cast<short>(state == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
  if (descriptor.fd < 0) return;
  poll(&descriptor, 1, static_cast<int>(wait.count()));
}

// The libpq parameters of a connection string, remembered for the strings
// this process opens again and again (every data-object call opens one).
struct ParsedConnection {
  ConnectionParameters parameters;
  std::string poolKey;
};

// The key holds every argument that shapes the result, so a new argument must join the comparison
// too. Results are returned as copies, which stay valid when another thread empties the map after
// the lock is released.
ParsedConnection Parse(const std::string& connectionString, int timeoutSeconds, const SessionIdentity& identity) {
  struct Key {
    std::string connectionString;
    int timeoutSeconds;
    SessionIdentity identity;
    bool operator<(const Key& other) const {
      return std::tie(connectionString, timeoutSeconds, identity.integratedRole, identity.settings) <
             std::tie(other.connectionString, other.timeoutSeconds, other.identity.integratedRole,
                      other.identity.settings);
    }
  };
  static std::mutex mutex;
  static std::map<Key, ParsedConnection> parsed;
  constexpr std::size_t kRemembered = 32;
  std::lock_guard lock(mutex);
  Key key{connectionString, timeoutSeconds, identity};
  if (auto found = parsed.find(key); found != parsed.end()) return found->second;
  ConnectionParameters parameters = ToLibpqParameters(connectionString, timeoutSeconds, identity);
  ParsedConnection result{parameters, PoolKeyOf(parameters)};
  // The whole map is dropped rather than its oldest entry: the 33rd distinct key clears the 32
  // held and is then the only one remembered.
  if (parsed.size() >= kRemembered) parsed.clear();
  parsed.emplace(std::move(key), result);
  return result;
}

}  // namespace

Connection::Connection() = default;

Connection::~Connection() { Close(); }

void Connection::BeginConnect(const std::string& connectionString) {
  Close();
  lastError_.clear();
  // Working on a copy keeps identity_ from gaining another statement_timeout at each open. A
  // time-out of 30 adds the value "30s"; 0 adds nothing.
  SessionIdentity identity = identity_;
  if (commandTimeout_ > 0) identity.settings.emplace_back("statement_timeout", std::to_string(commandTimeout_) + "s");
  ParsedConnection parsed = Parse(connectionString, connectionTimeout_, identity);
  const ConnectionParameters& parameters = parsed.parameters;
  poolKey_ = parsed.poolKey;
  if ((session_ = ConnectionPool::Instance().Take(poolKey_))) return;

  // The arrays borrow their strings from `parsed`, which must live until the connect has started,
  // and libpq finds their end by the null entry.
  std::vector<const char*> keywords, values;
  for (const auto& [name, value] : parameters) {
    keywords.push_back(name.c_str());
    values.push_back(value.c_str());
  }
  keywords.push_back(nullptr);
  values.push_back(nullptr);
  connecting_.reset(PQconnectStartParams(keywords.data(), values.data(), 0));
  if (!connecting_) throw AdoError(kServerSource, "Out of memory while connecting.");
  if (PQstatus(connecting_.get()) == CONNECTION_BAD) {
    std::string message = ServerMessage(nullptr, connecting_.get());
    connecting_.reset();
    throw AdoError(kServerSource, message);
  }
  // libpq asks that a fresh attempt be treated as if the last poll had said writing, so the first
  // PollOpen waits for the socket to become writable.
  pollState_ = PGRES_POLLING_WRITING;
}

// The move empties connecting_, which is what turns State from connecting to open.
void Connection::FinishConnect() { session_ = std::make_unique<Session>(poolKey_, std::move(connecting_)); }

void Connection::Open(const std::string& connectionString) {
  BeginConnect(connectionString);
  if (session_) return;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(connectionTimeout_);
  while (State() == adStateConnecting) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // Less than a full millisecond left is cut to 0 and counts as expired. With a time-out of 0
    // this never fires, and the loop polls in rounds of at most 1000 ms until the attempt succeeds
    // or fails.
    if (connectionTimeout_ > 0 && left.count() <= 0) {
      Cancel();
      throw AdoError(kServerSource, "Timeout expired while connecting to the database server.");
    }
    PollOpen(connectionTimeout_ > 0 ? left : std::chrono::milliseconds(1000));
  }
  if (State() != adStateOpen) throw AdoError(kServerSource, lastError_);
}

void Connection::OpenAsync(const std::string& connectionString) { BeginConnect(connectionString); }

LONG Connection::PollOpen(std::chrono::milliseconds wait) {
  if (!connecting_) return State();
  if (pollState_ == PGRES_POLLING_READING || pollState_ == PGRES_POLLING_WRITING) {
    WaitForSocket(connecting_.get(), pollState_, wait);
    pollState_ = PQconnectPoll(connecting_.get());
  }
  if (pollState_ == PGRES_POLLING_OK) {
    FinishConnect();
  } else if (pollState_ == PGRES_POLLING_FAILED) {
    // The message is read first because the reset frees the connection that holds it.
    lastError_ = ServerMessage(nullptr, connecting_.get());
    connecting_.reset();
  }
  return State();
}

LONG Connection::State() const {
  if (session_) return adStateOpen;
  if (connecting_) return adStateConnecting;
  return adStateClosed;
}

// An open session is left alone; only Close gives that up.
void Connection::Cancel() { connecting_.reset(); }

// The move leaves session_ null, so calling this again, as the destructor may, gives nothing back
// twice.
void Connection::Close() {
  connecting_.reset();
  if (session_) ConnectionPool::Instance().Give(std::move(session_));
}

void Connection::Execute(const std::string& sql) {
  if (!session_) throw AdoError(kConnectionSource, "Operation is not allowed when the object is closed.");
  // Rows are accepted but dropped with the result.
  PGresultPtr result(PQexec(session_->Native(), sql.c_str()));
  ExecStatusType status = PQresultStatus(result.get());
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
    throw CancellableStatement::Failure(result.get(), session_->Native(), commandTimeout_);
}

void Connection::SetSetting(const std::string& name, const std::string& value) {
  if (!session_) throw AdoError(kConnectionSource, "Operation is not allowed when the object is closed.");
  const char* const values[] = {name.c_str(), value.c_str()};
  // SET takes no bound parameters, whereas set_config does, so name and value need no quoting. The
  // false makes the setting last beyond the current transaction.
  PGresultPtr result(
      PQexecParams(session_->Native(), "SELECT set_config($1, $2, false)", 2, nullptr, values, nullptr, nullptr, 0));
  if (PQresultStatus(result.get()) != PGRES_TUPLES_OK)
    throw CancellableStatement::Failure(result.get(), session_->Native(), commandTimeout_);
}

// A lost connection reports an unknown status, which is not idle and so also counts as being in a
// transaction.
bool Connection::InTransaction() const { return session_ && PQtransactionStatus(session_->Native()) != PQTRANS_IDLE; }

}  // namespace ado
