#pragma once
// An ADO-shaped connection over libpq. Opening takes a pooled session for the
// same connection string when one is idle; closing gives the session back.

#include <chrono>
#include <memory>
#include <string>

#include "ado/AdoTypes.h"
#include "ado/ConnectionString.h"
#include "ado/Session.h"

namespace ado {

class Connection {
 public:
  Connection();
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  void SetCursorLocation(LONG location) { cursorLocation_ = location; }
  LONG CursorLocation() const { return cursorLocation_; }
  // Seconds an open may take; 0 waits without limit.
  void SetConnectionTimeout(LONG seconds) { connectionTimeout_ = seconds; }
  LONG ConnectionTimeout() const { return connectionTimeout_; }
  // Seconds a statement may run (the server's statement_timeout), for the
  // sessions opened from now on; 0 without limit.
  void SetCommandTimeout(LONG seconds) { commandTimeout_ = seconds; }
  LONG CommandTimeout() const { return commandTimeout_; }

  // Who the sessions opened from now on act as (see SessionIdentity); sessions
  // of another identity are never shared with them.
  void SetSessionIdentity(SessionIdentity identity) { identity_ = std::move(identity); }

  // Opens within the connection time-out. Throws AdoError.
  void Open(const std::string& connectionString);
  // Starts opening; PollOpen finishes it. Throws AdoError when the string is
  // refused or the attempt cannot start.
  void OpenAsync(const std::string& connectionString);
  // Advances an asynchronous open, waiting at most `wait` for the server, and
  // gives the state reached. A failed attempt leaves the connection closed with
  // its reason in LastError().
  LONG PollOpen(std::chrono::milliseconds wait);
  const std::string& LastError() const { return lastError_; }

  // adStateClosed, adStateOpen or adStateConnecting.
  LONG State() const;
  // Abandons an open in progress.
  void Cancel();
  // Returns the session to the pool.
  void Close();

  // Runs a text command that returns no rows. Throws AdoError. It is not
  // cancelled with the thread's calls, so that a rollback still runs.
  void Execute(const std::string& sql);

  // Sets a setting of the session for as long as it stays open; the reset of
  // a session returned to the pool brings back the value it opened with.
  // Throws AdoError.
  void SetSetting(const std::string& name, const std::string& value);
  // Whether the open session is inside a transaction block (a failed one too).
  bool InTransaction() const;

  // The open session; nullptr when the connection is not open.
  Session* GetSession() const { return session_.get(); }

 private:
  void BeginConnect(const std::string& connectionString);
  void FinishConnect();

  LONG cursorLocation_ = adUseServer;
  LONG connectionTimeout_ = 15;
  LONG commandTimeout_ = 30;
  SessionIdentity identity_;
  std::string poolKey_;
  std::unique_ptr<Session> session_;
  PGconnPtr connecting_;  // an open in progress
  PostgresPollingStatusType pollState_ = PGRES_POLLING_WRITING;
  std::string lastError_;
};

}  // namespace ado
