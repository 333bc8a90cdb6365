/*
 * Turns a command text and its parameter list into a libpq call and the reply into a recordset.
 * Execute opens the cancel scope, Run encodes the inputs, prepares the statement once per session
 * and key and executes it, and FillOutputs then copies the first row into the output parameters
 * before the result moves into the recordset. Inputs and outputs are both matched by their order
 * in the list, so reordering the parameters changes the call. The cached statement names live in
 * the Session, which outlasts a single command.
 */
#include "ado/Command.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ado/AdoError.h"
#include "ado/CancellableStatement.h"
#include "ado/PgValue.h"
#include "ado/RecordsetObject.h"

namespace ado {
namespace {

bool IsInput(const Parameter& parameter) {
  return parameter.direction == adParamInput || parameter.direction == adParamInputOutput;
}

bool IsOutput(const Parameter& parameter) {
  return parameter.direction == adParamOutput || parameter.direction == adParamInputOutput;
}

// A byte array is sent as binary whatever type was declared, and a declared binary type is sent as
// binary even when its value is not a byte array.
bool IsBinary(const Parameter& parameter) {
  return parameter.type == adLongVarBinary || parameter.type == adVarBinary || parameter.type == adBinary ||
         parameter.value.vt() == VT_BYTE_ARRAY;
}

// What one input parameter sends: a text made for the statement, or the bytes
// of a byte array as the parameter holds them, not copied (a file's body may
// be 100 MiB).
struct Argument {
  std::optional<std::string> text;
  const std::vector<std::uint8_t>* held = nullptr;

  // nullopt for SQL NULL.
  std::optional<std::string_view> Bytes() const {
    // An empty vector may give a null data pointer, which Run would pass on as SQL NULL; pointing
    // at "" keeps an empty value distinct from NULL.
    if (held) return std::string_view(held->empty() ? "" : reinterpret_cast<const char*>(held->data()), held->size());
    if (text) return std::string_view(*text);
    return std::nullopt;
  }
};

// The held pointer refers into the parameter itself, so the parameter list must not change until
// the statement has been sent.
Argument ArgumentOf(const Parameter& parameter, bool binary) {
  if (binary && parameter.value.vt() == VT_BYTE_ARRAY) return {std::nullopt, &parameter.value.bytes()};
  return {PgTextFromVariant(parameter.value, binary ? adLongVarBinary : parameter.type)};
}

// The bytes of the result's largest row; 0 when the whole result is within
// the pool's bound, which spares walking the rows of an ordinary result.
std::size_t LargestRowBytes(const PGresult* result) {
  if (PQresultMemorySize(result) <= Session::kMaxPooledMessageBytes) return 0;
  std::size_t largest = 0;
  for (int row = 0; row < PQntuples(result); ++row) {
    std::size_t bytes = 0;
    for (int column = 0; column < PQnfields(result); ++column)
      bytes += static_cast<std::size_t>(PQgetlength(result, row, column));
    largest = std::max(largest, bytes);
  }
  return largest;
}

// "name" or "schema.name" made of letters, digits and underscores; SQL Server's
// "dbo." owner prefix is dropped.
std::string ProcedureName(std::string_view text) {
  // The name is pasted into the SQL text because an identifier cannot be bound as a parameter,
  // hence the check of each character. A second dot is refused too: "a.b.c" splits into "a" and
  // "b.c", and the latter fails on its dot.
  auto validPart = [](std::string_view part) {
    if (part.empty() || std::isdigit(static_cast<unsigned char>(part.front()))) return false;
    for (char c : part)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
  };
  std::string name(text);
  // "dbo.msp_X" becomes "msp_X"; the size test keeps a bare "dbo." from turning into an empty
  // name, and it then fails the check below.
  if (name.size() > 4 && (name.compare(0, 4, "dbo.") == 0 || name.compare(0, 4, "DBO.") == 0)) name.erase(0, 4);
  std::size_t dot = name.find('.');
  bool valid = dot == std::string::npos ? validPart(name)
                                        : validPart(std::string_view(name).substr(0, dot)) &&
                                              validPart(std::string_view(name).substr(dot + 1));
  if (!valid) throw AdoError(kCommandSource, "Invalid stored procedure name: " + std::string(text));
  return name;
}

bool HasState(const PGresult* result, std::string_view wanted) {
  const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
  return state && std::string_view(state) == wanted;
}

bool IsStalePlan(const PGresult* result) { return HasState(result, "0A000"); }

// The server refuses to SELECT from a PROCEDURE: it must be CALLed.
bool IsProcedure(const PGresult* result) { return HasState(result, "42809"); }

}  // namespace

// A piece joins the value only when both are of the same kind; otherwise the old value is dropped
// and the piece starts a new one. Each call copies what has been gathered so far, so many small
// pieces of a long value cost more than a few large ones.
void Parameter::AppendChunk(const Variant& piece) {
  if (piece.vt() == VT_BYTE_ARRAY) {
    std::vector<std::uint8_t> bytes = value.vt() == VT_BYTE_ARRAY ? value.bytes() : std::vector<std::uint8_t>{};
    bytes.insert(bytes.end(), piece.bytes().begin(), piece.bytes().end());
    value = Variant::FromBytes(std::move(bytes));
    return;
  }
  Variant text;
  if (FAILED(piece.ChangeType(VT_BSTR, &text)))
    throw AdoError(kCommandSource, "Application uses a value of the wrong type for the current operation.");
  std::string joined = value.vt() == VT_BSTR ? value.bstrVal().str() : std::string();
  value = Variant(Bstr(joined + text.bstrVal().str()));
}

// With two inputs, "dbo.msp_X" gives "SELECT * FROM msp_X($1, $2)"; with none it gives "SELECT *
// FROM msp_X()". Any other command type is sent as written, so its text must already hold the
// placeholders.
std::string Command::StatementText(std::size_t inputCount) const {
  if (type_ != adCmdStoredProc) return text_;
  std::string sql = "SELECT * FROM " + ProcedureName(text_) + "(";
  for (std::size_t i = 1; i <= inputCount; ++i) sql += (i > 1 ? ", $" : "$") + std::to_string(i);
  return sql + ")";
}

// A PROCEDURE (one that may commit between its steps) is CALLed, with NULL
// in the place of each output parameter, which its one result row returns;
// "" when `name` names no procedure that takes `inputCount` inputs.
std::string Command::CallText(PGconn* connection, std::size_t inputCount) const {
  const std::string name = ProcedureName(text_);
  const char* values[] = {name.c_str()};
  // The server leaves proargmodes NULL when all arguments are plain inputs, so the query builds
  // one 'i' per argument instead. to_regproc gives NULL for an unknown or an overloaded name,
  // which leaves no row and ends in "".
  PGresultPtr modes(PQexecParams(connection,
                                 "SELECT coalesce(array_to_string(p.proargmodes, ''), repeat('i', p.pronargs)) "
                                 "FROM pg_proc p WHERE p.oid = to_regproc($1) AND p.prokind = 'p'",
                                 1, nullptr, values, nullptr, nullptr, 0));
  if (PQresultStatus(modes.get()) != PGRES_TUPLES_OK || PQntuples(modes.get()) != 1) return "";
  std::string arguments;
  std::size_t inputs = 0;
  // Only inputs advance the placeholder number: modes "ioi" give "$1, NULL, $2" and need an
  // inputCount of 2.
  for (char mode : std::string_view(PQgetvalue(modes.get(), 0, 0))) {
    if (!arguments.empty()) arguments += ", ";
    arguments += mode == 'o' ? std::string("NULL") : "$" + std::to_string(++inputs);
  }
  return inputs == inputCount ? "CALL " + name + "(" + arguments + ")" : "";
}

PGresultPtr Command::Run(Session& session) {
  std::vector<Argument> values;
  std::vector<Oid> types;
  std::vector<int> formats;
  std::string signature;  // statement text plus the binary flags: the prepared statement's key
  for (const Parameter& parameter : parameters_) {
    if (!IsInput(parameter)) continue;
    bool binary = IsBinary(parameter);
    values.push_back(ArgumentOf(parameter, binary));
    types.push_back(binary ? kByteaOid : 0);  // 0: the server takes the function's parameter type
    formats.push_back(binary ? 1 : 0);
    signature += binary ? 'b' : 't';
  }
  std::string sql = StatementText(values.size());
  PGconn* connection = session.Native();
  // A text without inputs goes through PQexec, which also accepts several statements separated by
  // semicolons, while a prepared statement holds just one. A stored procedure without inputs is
  // still prepared.
  if (values.empty() && type_ != adCmdStoredProc) return PGresultPtr(PQexec(connection, sql.c_str()));

  // The flags belong in the key because the same text prepared with bytea types cannot serve a
  // call that sends text: one text and one binary input add "tb" to it.
  std::string key = sql + '\x1f' + signature;
  std::string statement = session.PreparedName(key);
  if (statement.empty()) {
    statement = session.AddPrepared(key);
    PGresultPtr prepared(
        PQprepare(connection, statement.c_str(), sql.c_str(), static_cast<int>(types.size()), types.data()));
    // The CALL is prepared under the same name, and the key keeps the SELECT text, so later runs
    // find the statement at once without asking the catalog again.
    if (type_ == adCmdStoredProc && IsProcedure(prepared.get())) {
      const std::string call = CallText(connection, values.size());
      if (!call.empty())
        prepared.reset(
            PQprepare(connection, statement.c_str(), call.c_str(), static_cast<int>(types.size()), types.data()));
    }
    if (PQresultStatus(prepared.get()) != PGRES_COMMAND_OK) {
      std::string message = ServerMessage(prepared.get(), connection);
      // The name was registered before the server accepted it; without this, the next run would
      // execute a statement that does not exist.
      session.ForgetPrepared(key);
      throw AdoError(kServerSource, message);
    }
  }
  // These pointers borrow from `values`, which must outlive the execution. A null pointer means
  // SQL NULL. libpq ignores the length of a text-format argument and reads to its terminating
  // zero, which the std::string behind it supplies.
  std::vector<const char*> pointers;
  std::vector<int> lengths;
  std::size_t sent = 0;
  for (const Argument& value : values) {
    std::optional<std::string_view> bytes = value.Bytes();
    pointers.push_back(bytes ? bytes->data() : nullptr);
    lengths.push_back(bytes ? static_cast<int>(bytes->size()) : 0);
    sent += bytes ? bytes->size() : 0;
  }
  session.NoteMessageBytes(sent);
  return PGresultPtr(PQexecPrepared(connection, statement.c_str(), static_cast<int>(values.size()), pointers.data(),
                                    lengths.data(), formats.data(), 0));
}

// Columns advance only on output parameters: for the directions input, output, input-output,
// column 0 fills the second parameter and column 1 the third. With no row, too few columns or a
// NULL, the parameter becomes Null rather than keeping its former value.
void Command::FillOutputs(const PGresult* result) {
  int column = 0;
  bool hasRow = PQntuples(result) > 0;
  for (Parameter& parameter : parameters_) {
    if (!IsOutput(parameter)) continue;
    if (!hasRow || column >= PQnfields(result) || PQgetisnull(result, 0, column)) {
      parameter.value = Variant::Null();
    } else {
      parameter.value = VariantFromPg(
          PQftype(result, column),
          std::string_view(PQgetvalue(result, 0, column), static_cast<std::size_t>(PQgetlength(result, 0, column))));
    }
    ++column;
  }
}

ComPtr<IRecordset> Command::Execute() {
  Session* session = connection_ ? connection_->GetSession() : nullptr;
  if (!session) throw AdoError(kCommandSource, "Operation is not allowed when the object is closed.");
  // It must be built before Run, so that a thread already cancelled sends nothing, and it stays in
  // scope for the second Run below as well.
  CancellableStatement running(*session);
  PGresultPtr result = Run(*session);
  ExecStatusType status = PQresultStatus(result.get());
  // Inside a transaction block the error has already aborted the block and a second try would
  // fail, so the retry needs an idle session. It happens once; another failure reaches the throw
  // below.
  if (status == PGRES_FATAL_ERROR && IsStalePlan(result.get()) &&
      PQtransactionStatus(session->Native()) == PQTRANS_IDLE) {
    // The procedure was replaced with another result type since the statement
    // was prepared on this session: prepare it again.
    session->ForgetAllPrepared();
    result = Run(*session);
    status = PQresultStatus(result.get());
  }
  if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
    throw CancellableStatement::Failure(result.get(), session->Native(), connection_->CommandTimeout());
  // A reply without a row set leaves the output parameters untouched.
  if (status != PGRES_TUPLES_OK) return nullptr;
  // Both this and FillOutputs read the result, so they must come before it is moved into the
  // recordset.
  session->NoteMessageBytes(LargestRowBytes(result.get()));
  FillOutputs(result.get());
  if (PQnfields(result.get()) == 1 && IsVoidType(PQftype(result.get(), 0))) return nullptr;
  return ComPtr<IRecordset>(MakeComObject<CRecordset>(std::move(result)));
}

}  // namespace ado
