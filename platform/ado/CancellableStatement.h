#pragma once
// A statement a session runs for the calling thread. While it runs, a cancel
// of the thread's calls (CallCancel) asks the server to cancel it; a failed
// result becomes an AdoError that tells a statement the server's time-out
// ended from one that was cancelled.

#include "ado/AdoError.h"
#include "ado/Session.h"
#include "com/CallCancel.h"
#include "com/Types.h"

namespace ado {

class CancellableStatement {
 public:
  // Throws AdoError (kCancelled) when the thread's calls are cancelled already:
  // the statement must not start.
  explicit CancellableStatement(Session& session);

  // The error for a failed result of a statement run with a time-out of
  // `timeoutSeconds`. A statement the server cancelled (SQLSTATE 57014) was
  // stopped by the thread's cancel when that was used, else by the time-out.
  static AdoError Failure(const PGresult* result, PGconn* connection, LONG timeoutSeconds);

 private:
  CallCancel::Wait wait_;
};

}  // namespace ado
