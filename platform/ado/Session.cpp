/*
 * Keeps the client's record of one server connection in step with the server: prepared statement
 * names, finished set-up and the reset that runs between uses. The reset goes in two halves,
 * SendReset and later ReadReset, with resetPending_ set in between. SendReset runs it by name, so
 * the text from ResetStatementText must already be prepared under kResetStatement.
 */
#include "ado/Session.h"

#include <string_view>

namespace ado {

Session::Session(std::string poolKey, PGconnPtr connection)
    : poolKey_(std::move(poolKey)), connection_(std::move(connection)) {
  // Notices are not shown; a FATAL one marks the session as ended.
  PQsetNoticeReceiver(connection_.get(), &Session::OnNotice, this);
}

void Session::OnNotice(void* session, const PGresult* notice) {
  // The nonlocalized severity stays in English whatever the server's message language, so the
  // comparison below holds.
  const char* severity = PQresultErrorField(notice, PG_DIAG_SEVERITY_NONLOCALIZED);
  if (severity && (std::string_view(severity) == "FATAL" || std::string_view(severity) == "PANIC"))
    static_cast<Session*>(session)->ended_ = true;
}

PGcancel* Session::CancelHandle() {
  if (!cancel_) cancel_.reset(PQgetCancel(connection_.get()));
  return cancel_.get();
}

void Session::MarkSetUp(const std::string& tag, std::string resetExpression) {
  if (!setUp_.insert(tag).second) return;
  if (!resetExpression.empty()) resetExpressions_.push_back(std::move(resetExpression));
}

std::string Session::PreparedName(const std::string& key) const {
  auto found = prepared_.find(key);
  return found == prepared_.end() ? std::string() : found->second;
}

std::string Session::AddPrepared(const std::string& key) {
  // The counter never goes back: ForgetPrepared leaves the server's statement in place, and its
  // name must not be given out again.
  std::string name = "kv_statement_" + std::to_string(++preparedCount_);
  prepared_[key] = name;
  return name;
}

void Session::ForgetAllPrepared() {
  std::string statements;
  for (const auto& [key, name] : prepared_) statements += "DEALLOCATE " + name + ";";
  if (!statements.empty()) PGresultPtr result(PQexec(connection_.get(), statements.c_str()));
  prepared_.clear();
}

std::string Session::ResetStatementText() const {
  std::string text = "SELECT ";
  // Expressions f() and g() give "SELECT f(), g(), pg_advisory_unlock_all()"; the fixed last call
  // keeps the list valid when there are none.
  for (const std::string& expression : resetExpressions_) text += expression + ", ";
  return text + "pg_advisory_unlock_all()";
}

bool Session::SendReset() {
  // One round trip, answered while the session waits in the pool.
  std::string reset = std::string("RESET ALL; EXECUTE ") + kResetStatement;
  if (!PQsendQuery(connection_.get(), reset.c_str())) return false;
  resetPending_ = true;
  return true;
}

bool Session::ReadReset() {
  bool succeeded = true;
  // libpq takes no new command until PQgetResult has returned null, so the loop reads on after a
  // failure.
  while (PGresultPtr result{PQgetResult(connection_.get())}) {
    ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) succeeded = false;
  }
  resetPending_ = false;
  return succeeded;
}

std::string ServerMessage(const PGresult* result, PGconn* connection) {
  std::string message;
  if (result) {
    const char* primary = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY);
    message = primary ? primary : PQresultErrorMessage(result);
  }
  if (message.empty() && connection) message = PQerrorMessage(connection);
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  if (message.empty()) message = "Unknown database error.";
  return message;
}

}  // namespace ado
