/*
 * Links a running statement to the calling thread's cancel: the constructor hands CallCancel a
 * function that sends a libpq cancel request, and Failure later reads the failed result together
 * with the thread's cancel flag to choose the kind of AdoError.
 */
#include "ado/CancellableStatement.h"

#include <string_view>

namespace ado {
namespace {

constexpr std::string_view kQueryCanceled = "57014";

// The returned function holds the raw cancel handle, not the Session, so that handle must stay
// valid for as long as the wait can call it.
std::function<void()> InterruptOf(Session& session) {
  PGcancel* cancel = session.CancelHandle();
  return [cancel] {
    // Nothing to do when it fails: the statement then ends by its time-out.
    char error[256];
    if (cancel) PQcancel(cancel, error, sizeof error);
  };
}

const char* CancelledText() { return "The statement was cancelled: nothing it changed was kept."; }

}  // namespace

CancellableStatement::CancellableStatement(Session& session) : wait_(InterruptOf(session)) {
  if (wait_.Refused()) throw AdoError(kServerSource, CancelledText(), AdoError::Kind::kCancelled);
}

AdoError CancellableStatement::Failure(const PGresult* result, PGconn* connection, LONG timeoutSeconds) {
  // A null result, which libpq gives when memory runs out, has no SQLSTATE and is reported as a
  // plain failure.
  const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
  if (!state || std::string_view(state) != kQueryCanceled)
    return AdoError(kServerSource, ServerMessage(result, connection));
  if (CallCancel* cancel = CallCancel::Current(); cancel && cancel->IsCancelled())
    return AdoError(kServerSource, CancelledText(), AdoError::Kind::kCancelled);
  return AdoError(kServerSource,
                  "The database did not finish the statement within its time-out (" + std::to_string(timeoutSeconds) +
                      " s): it was stopped and nothing it changed was kept.",
                  AdoError::Kind::kTimedOut);
}

}  // namespace ado
