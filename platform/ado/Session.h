#pragma once
// One physical connection to the server, as the pool keeps it: the libpq
// connection, what has been set up on it, and its prepared statements.

#include <libpq-fe.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace ado {

struct PGconnCloser {
  void operator()(PGconn* connection) const { PQfinish(connection); }
};
using PGconnPtr = std::unique_ptr<PGconn, PGconnCloser>;

struct PGcancelFreer {
  void operator()(PGcancel* cancel) const { PQfreeCancel(cancel); }
};
using PGcancelPtr = std::unique_ptr<PGcancel, PGcancelFreer>;

struct PGresultCloser {
  void operator()(PGresult* result) const { PQclear(result); }
};
using PGresultPtr = std::unique_ptr<PGresult, PGresultCloser>;

class Session {
 public:
  Session(std::string poolKey, PGconnPtr connection);
  // libpq holds the session's address for its notices: it stays where it is.
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  Session(Session&&) = delete;
  Session& operator=(Session&&) = delete;

  PGconn* Native() const { return connection_.get(); }
  // What another thread needs to ask the server to cancel the statement
  // running on this session (PQcancel); nullptr when libpq cannot make it.
  PGcancel* CancelHandle();
  const std::string& PoolKey() const { return poolKey_; }

  // Session set-up done once per physical connection (working tables, …),
  // with the expression (a function call) that brings it back to its first
  // state when the session returns to the pool.
  bool HasSetUp(const std::string& tag) const { return setUp_.count(tag) != 0; }
  void MarkSetUp(const std::string& tag, std::string resetExpression);

  // The statement that resets the session's state on the server: releases
  // session locks and evaluates every set-up's reset expression. It is prepared on
  // the server once (the name is kResetStatement); NeedsResetPrepared tells
  // when it must be prepared again.
  static constexpr const char* kResetStatement = "kv_session_reset";
  std::string ResetStatementText() const;
  bool NeedsResetPrepared() const { return preparedResets_ != static_cast<int>(resetExpressions_.size()); }
  void MarkResetPrepared() { preparedResets_ = static_cast<int>(resetExpressions_.size()); }
  bool HasResetPrepared() const { return preparedResets_ >= 0; }

  // Name of the prepared statement for `key`, or "" when not prepared yet.
  std::string PreparedName(const std::string& key) const;
  std::string AddPrepared(const std::string& key);
  void ForgetPrepared(const std::string& key) { prepared_.erase(key); }
  // Drops every prepared statement of the commands, on the server too.
  void ForgetAllPrepared();

  // The reset is sent when the session is returned to the pool, and its
  // results read before the next use. SendReset is false when it could not be
  // sent; ReadReset is false when a part of it failed.
  [[nodiscard]] bool SendReset();
  bool ResetPending() const { return resetPending_; }
  [[nodiscard]] bool ReadReset();

  // The server said it is ending the session (a FATAL message while idle).
  bool Ended() const { return ended_; }

  // libpq grows a connection's buffers to the largest statement sent and the
  // largest row received, and never gives the memory back: a session that
  // passed one above kMaxPooledMessageBytes (a large letter or file) is
  // closed, not pooled.
  static constexpr std::size_t kMaxPooledMessageBytes = std::size_t{8} << 20;
  void NoteMessageBytes(std::size_t bytes) { largestMessage_ = std::max(largestMessage_, bytes); }
  bool HoldsLargeBuffers() const { return largestMessage_ > kMaxPooledMessageBytes; }

 private:
  std::string poolKey_;
  PGconnPtr connection_;
  PGcancelPtr cancel_;
  std::set<std::string> setUp_;
  std::vector<std::string> resetExpressions_;
  static void OnNotice(void* session, const PGresult* notice);

  std::map<std::string, std::string> prepared_;
  int preparedCount_ = 0;
  bool ended_ = false;
  int preparedResets_ = -1;  // reset expressions the prepared reset covers; -1: none prepared
  bool resetPending_ = false;
  std::size_t largestMessage_ = 0;
};

// The text of a failed result or connection, without the trailing newline.
std::string ServerMessage(const PGresult* result, PGconn* connection);

}  // namespace ado
