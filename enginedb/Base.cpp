/*
 * Runs stored procedures on one database connection that opens at first use, and keeps the logon
 * and transaction state needed to repeat a refused call. A call goes from
 * ExecStoredProcRecordsetNull through RunRenewingLogon to RunProcedure, which opens the
 * connection, turns the IDbases entries into parameters and hands back rows and outputs. When the
 * server answers that the logon has ended, RenewLogonForRetry may obtain a new one and the call
 * runs once more. The logon token itself belongs to CProcessIdentity, shared by the process, while
 * presentedToken_ remembers which one this object's session was opened with or given since.
 */
#include "enginedb/Base.h"

#include <chrono>

#include "ado/AdoError.h"
#include "ado/Command.h"
#include "ado/ConnectionPool.h"
#include "common/MessageTable.h"
#include "enginedb/ConnectionSettings.h"
#include "enginedb/Dbase.h"
#include "enginedb/ProcessIdentity.h"

namespace {

constexpr const char* kSessionTag = "session";
// The refusal of every procedure whose caller presents a logon that has
// ended (or none).
constexpr const char* kEndedLogonText = "You are not logged on.";

std::string AdoErrorText(const ado::AdoError& error) {
  return "Source = " + error.Source() + ". Description = " + error.Description();
}

// Lets a caller tell a timeout or a cancelled call from other failures without reading the text;
// an ended logon counts as kOther.
LONG KindOf(const ado::AdoError& error) {
  switch (error.GetKind()) {
    case ado::AdoError::Kind::kTimedOut:
      return static_cast<LONG>(DbError::kTimedOut);
    case ado::AdoError::Kind::kCancelled:
      return static_cast<LONG>(DbError::kCancelled);
    default:
      return static_cast<LONG>(DbError::kOther);
  }
}

// Source, kind and the exact text must all match. The text is the database's own wording, so a
// change there without one in kEndedLogonText would stop logons from being renewed.
bool IsEndedLogon(const ado::AdoError& error) {
  return error.Source() == ado::kServerSource && error.Description() == kEndedLogonText &&
         error.GetKind() == ado::AdoError::Kind::kFailed;
}

[[noreturn]] void Raise(const std::string& text, LONG kind = 0) { throw TextError(CutToMessageSize(text), kind); }

ComPtr<IDbases> QueryList(IDispatch* list) {
  ComPtr<IDbases> result = QueryTo<IDbases>(list);
  if (!result) Raise(MessageText(Msg::QueryInterfaceFailed, "IID_IDbases"));
  return result;
}

// Takes the getter as a member pointer so that the properties share one failure path; `call` is
// only the name shown in the message.
template <class T>
T ReadEntry(IDbase& entry, HRESULT (IDbase::*getter)(T*), const char* call) {
  T value{};
  if (FAILED((entry.*getter)(&value))) Raise(MessageText(Msg::FailedFunction, call));
  return value;
}

ado::Parameter ParameterFrom(IDbase& entry) {
  ado::Parameter parameter;
  Variant value = ReadEntry(entry, &IDbase::get_Value, "m_pIDbase->get_Value()");
  parameter.size = ReadEntry(entry, &IDbase::get_Size, "m_pIDbase->get_Size()");
  parameter.type =
      static_cast<ado::DataTypeEnum>(ReadEntry(entry, &IDbase::get_DataTypeEnum, "m_pIDbase->get_DataTypeEnum()"));
  parameter.direction = static_cast<ado::ParameterDirectionEnum>(
      ReadEntry(entry, &IDbase::get_ParameterDirectionEnum, "m_pIDbase->get_ParameterDirectionEnum()"));
  LONG chunk = ReadEntry(entry, &IDbase::get_Chunk, "m_pIDbase->get_Chunk()");
  // The result is dropped, but a getter that fails still stops the call.
  ReadEntry(entry, &IDbase::get_IsPicture, "m_pIDbase->get_IsPicture()");  // pictures go like any value
  // Any nonzero chunk sends the value as a long parameter through AppendChunk instead of setting
  // it directly.
  if (chunk) {
    parameter.attributes = ado::adParamLong;
    parameter.AppendChunk(value);
  } else {
    parameter.value = std::move(value);
  }
  return parameter;
}

}  // namespace

void CBase::OpenConnection() {
  if (!connection_) connection_ = std::make_unique<ado::Connection>();
  // After a failed Open the connection object stays but connected_ is false, so the next call sets
  // it up and tries again.
  if (connected_) return;
  LONG timeout = 0;
  LONG commandTimeout = 0;
  std::string connectionString = BuildConnectionString(&timeout, &commandTimeout);
  connection_->SetCursorLocation(ado::adUseClient);
  connection_->SetConnectionTimeout(timeout);
  connection_->SetCommandTimeout(commandTimeout);
  // Must come before Open, which presents the identity. It also records the token in
  // presentedToken_, which RenewLogonForRetry later judges by.
  connection_->SetSessionIdentity(CProcessIdentity::Instance().Current(&presentedToken_));
  connection_->Open(connectionString);
  OpenSession();
  // Set last, so an exception in any step above leaves the object unconnected.
  connected_ = true;
}

// The session's working tables (the connection-scoped skill table that the
// candidate search fills) are made by the procedures that first use them, so
// that opening a session costs no round trip and no catalog change; a pooled
// session keeps them, emptied whenever it is returned, so each open starts
// with empty tables.
void CBase::OpenSession() {
  ado::Session* session = connection_->GetSession();
  // A pooled session may come back already marked, and then needs nothing more.
  if (session->HasSetUp(kSessionTag)) return;
  session->MarkSetUp(kSessionTag, "msp_ResetSession()");
}

void CBase::InternalClose() {
  if (!connection_) return;
  connection_->Close();
  connection_.reset();
  connected_ = false;
  // A transaction belongs to its session, so the next connection starts with none.
  transaction_ = Transaction::kNone;
}

// Closes the connection, then gives back the thread holds the caller did not release, so that they
// do not outlast the object.
void CBase::FinalRelease() {
  try {
    InternalClose();
  } catch (...) {
    // Nobody is left to tell: the session is dropped with the object.
  }
  while (threadHolds_ > 0) ReleaseThreadSession();
}

HRESULT CBase::CloseConnection() {
  try {
    InternalClose();
    return S_OK;
  } catch (const TextError& error) {
    return ReportError(kProgId, CutToMessageSize(error.what()), DISP_E_EXCEPTION);
  } catch (const ado::AdoError& error) {
    return ReportError(kProgId, CutToMessageSize(AdoErrorText(error)), DISP_E_EXCEPTION);
  } catch (...) {
    return ReportError(kProgId, MessageText(Msg::UnexpectedError, "CBase::CloseConnection()"), DISP_E_EXCEPTION);
  }
}

// Parameters go to the procedure in the order of the `in` list, and output values are added to
// `out` in that same order. Either list may be null. Failures leave as TextError or AdoError for
// the callers to handle.
void CBase::RunProcedure(const Bstr& storedProc, IDispatch* in, IDispatch* out, ado::IRecordset** recordset) {
  OpenConnection();
  ado::Command command;
  command.SetCommandText(storedProc.str());
  command.SetCommandType(ado::adCmdStoredProc);
  if (in) {
    ComPtr<IDbases> inputs = QueryList(in);
    LONG count = 0;
    if (FAILED(inputs->get_Count(&count))) Raise(MessageText(Msg::FailedFunction, "m_pIDbases->get_Count()"));
    for (LONG position = 0; position < count; ++position) {
      // An Item that fails leaves no entry, which the query below reports.
      Variant item;
      inputs->Item(Variant(position), &item);
      ComPtr<IDbase> entry = QueryTo<IDbase>(item.pdispVal());
      if (!entry) Raise(MessageText(Msg::QueryInterfaceFailed, "IID_IDbase"));
      command.Parameters().push_back(ParameterFrom(*entry.Get()));
    }
  }
  command.SetActiveConnection(connection_.get());
  ComPtr<ado::IRecordset> rows = command.Execute();
  command.SetActiveConnection(nullptr);
  // Detach passes the reference to the caller, who must release it. Without a `recordset` the rows
  // are released on return.
  if (recordset) *recordset = rows.Detach();
  if (!out) return;
  ComPtr<IDbases> outputs = QueryList(out);
  for (const ado::Parameter& parameter : command.Parameters()) {
    // Pure outputs alone are copied; a parameter that is both input and output is skipped.
    if (parameter.direction != ado::adParamOutput) continue;
    ComPtr<IDbase> entry(MakeComObject<CDbase>());
    if (!entry) Raise(MessageText(Msg::QueryInterfaceFailed, "IID_IDbase"));
    entry->put_Value(parameter.value);  // our own new entry takes any value
    if (FAILED(outputs->Add(entry.Get()))) Raise(MessageText(Msg::FailedFunction, "p->Add()"));
  }
}

void CBase::RunRenewingLogon(const Bstr& storedProc, IDispatch* in, IDispatch* out, ado::IRecordset** recordset) {
  // A refused call may be repeated inside a transaction only if it was the first one there. After
  // BeginTrans, a refused first call loses nothing by a rollback; if a first call succeeded and
  // the second is refused, rolling back would lose the first one's work, so the refusal goes to
  // the caller.
  const bool firstOfTransaction = transaction_ == Transaction::kBegun;
  // Marked before the call runs, so one that fails counts as used too.
  if (firstOfTransaction) transaction_ = Transaction::kInUse;
  try {
    RunProcedure(storedProc, in, out, recordset);
    return;
  } catch (const ado::AdoError& error) {
    // A refused call changed nothing; outputs and rows are filled only by
    // one that succeeds.
    const bool retry = IsEndedLogon(error) && (transaction_ == Transaction::kNone || firstOfTransaction) &&
                       RenewLogonForRetry(firstOfTransaction);
    if (!retry) throw;
  }
  // Outside the try block, so a second refusal goes straight to the caller and there is no endless
  // retry.
  RunProcedure(storedProc, in, out, recordset);
}

bool CBase::RenewLogonForRetry(bool firstOfTransaction) {
  CProcessIdentity& identity = CProcessIdentity::Instance();
  if (!connection_ || !identity.MayRenewLogon(presentedToken_)) return false;
  if (!firstOfTransaction && connection_->InTransaction()) return false;  // a transaction not begun here
  try {
    // The failed transaction ends now: left open while the user is asked,
    // the server would end the session.
    if (firstOfTransaction) {
      connection_->Execute("ROLLBACK");
      // If the renewal fails after this point, no transaction is open any more, and the state
      // already says so.
      transaction_ = Transaction::kNone;
    }
    if (!identity.RenewLogon(presentedToken_)) return false;
    // Presented on this session, which keeps its working tables; outside a
    // transaction, whose rollback would take the setting back.
    const std::string token = identity.LogonToken();
    connection_->SetSetting(CProcessIdentity::kTokenSetting, token);
    // Updated after the setting was accepted, so it does not name a token the session failed to
    // take.
    presentedToken_ = token;
    if (firstOfTransaction) {
      connection_->Execute("BEGIN");
      // In use and not merely begun, because the repeated call follows at once.
      transaction_ = Transaction::kInUse;
    }
    return true;
  } catch (const ado::AdoError&) {
    return false;  // the refusal is what the caller is told
  }
}

// Known failures leave this method as a thrown TextError carrying the kind, not as an HRESULT;
// only unexpected exceptions become DISP_E_EXCEPTION. Callers must be ready for both.
HRESULT CBase::ExecStoredProcRecordsetNull(const Bstr& storedProc, IDispatch* in, IDispatch* out,
                                           ado::IRecordset** recordset) {
  // Cleared first, so a failed call does not leave the caller with an unset pointer.
  if (recordset) *recordset = nullptr;
  try {
    RunRenewingLogon(storedProc, in, out, recordset);
    return S_OK;
  } catch (const TextError& error) {
    // An exception thrown inside a handler is not caught by the handlers beside it, so this one
    // passes the catch-all below and reaches the caller.
    Raise(error.what(), error.Kind());
  } catch (const ado::AdoError& error) {
    Raise(AdoErrorText(error), KindOf(error));
  } catch (...) {
    return ReportError(kProgId, MessageText(Msg::UnexpectedError, "CBase::ExecStoredProcRecordsetNull()"),
                       DISP_E_EXCEPTION);
  }
}

// Tests the settings by really connecting, and leaves the connection open for later calls. If it
// is already open, the answer is S_OK without asking the server.
HRESULT CBase::ChkRegistry() {
  try {
    OpenConnection();
    return S_OK;
  } catch (const TextError& error) {
    return ReportError(kProgId, error.what(), DISP_E_EXCEPTION);
  } catch (const ado::AdoError& error) {
    return ReportError(kProgId, AdoErrorText(error), E_FAIL);
  } catch (...) {
    return ReportError(kProgId, MessageText(Msg::UnexpectedError, "CBase::OpenConnection()"), E_FAIL);
  }
}

HRESULT CBase::WaitForAsyncOpen(LONG timeoutSeconds) {
  using namespace std::chrono;
  // A steady clock keeps the wait right when the system time is changed. With a timeout of 0 the
  // loop does not run and the timeout is reported at once.
  auto deadline = steady_clock::now() + seconds(timeoutSeconds);
  while (steady_clock::now() < deadline) {
    // Looked at before each poll, so a stop requested before the wait began cancels it without
    // polling.
    if (stop_) {
      connection_->Cancel();
      return ReportError(kProgId, "The Stop Button has been pressed", E_FAIL);
    }
    // Sleeps on the socket between steps, so a stop is seen within 50 ms.
    LONG state = connection_->PollOpen(milliseconds(50));
    if (state == ado::adStateOpen) {
      // The connection was opened just for the test, so it is closed again and the next real call
      // opens its own.
      InternalClose();
      return S_OK;
    }
    if (state == ado::adStateClosed) break;  // refused: waiting longer changes nothing
  }
  // Reached both when time runs out and when the open is refused, with the same text.
  return ReportError(kProgId, "Timeout occurred. The database server does not exist.", E_FAIL);
}

HRESULT CBase::ChkAsyncConnection() {
  try {
    if (!connection_) connection_ = std::make_unique<ado::Connection>();
    if (connected_) return S_OK;
    LONG timeout = 0;
    std::string connectionString = BuildConnectionString(&timeout);
    connection_->SetCursorLocation(ado::adUseClient);
    connection_->SetConnectionTimeout(timeout);
    connection_->SetCommandTimeout(1);
    // Unlike OpenConnection, this does not record the token: no procedure runs on the test
    // connection.
    connection_->SetSessionIdentity(CProcessIdentity::Instance().Current());
    connection_->OpenAsync(connectionString);
    HRESULT hr = WaitForAsyncOpen(timeout);
    stop_ = 0;  // a stop request ends this test only
    return hr;
  } catch (const TextError& error) {
    stop_ = 0;
    return ReportError(kProgId, CutToMessageSize(error.what()), E_FAIL);
  } catch (const ado::AdoError& error) {
    stop_ = 0;
    return ReportError(kProgId, CutToMessageSize(AdoErrorText(error)), E_FAIL);
  }
}

HRESULT CBase::get_StopAsyncConnection(LONG* stop) {
  if (!stop) return E_POINTER;
  *stop = stop_;
  return S_OK;
}

HRESULT CBase::put_StopAsyncConnection(LONG stop) {
  // Just sets a flag that WaitForAsyncOpen reads between its polls; being atomic, it can be set
  // from another thread while that wait goes on.
  stop_ = stop;
  return S_OK;
}

// Opens the connection if need be, so BEGIN can be the first statement of a session. `method` is
// used only in the text for an unexpected exception.
HRESULT CBase::RunTransactionStatement(const char* statement, const char* method) {
  try {
    OpenConnection();
    connection_->Execute(statement);
    return S_OK;
  } catch (const TextError& error) {
    return ReportError(kProgId, CutToMessageSize(error.what()), E_FAIL);
  } catch (const ado::AdoError& error) {
    return ReportError(kProgId, CutToMessageSize(AdoErrorText(error)), E_FAIL, GUID_NULL, KindOf(error));
  } catch (...) {
    return ReportError(kProgId, MessageText(Msg::UnexpectedError, method), E_FAIL);
  }
}

HRESULT CBase::BeginTrans() {
  HRESULT hr = RunTransactionStatement("BEGIN", "CBase::BeginTrans()");
  // kBegun is what allows the next procedure to be repeated after a renewal, so it is set only
  // once the server has accepted BEGIN.
  if (SUCCEEDED(hr)) transaction_ = Transaction::kBegun;
  return hr;
}

HRESULT CBase::CommitTrans() {
  // Reset before the statement runs, so the object counts the transaction as over whatever COMMIT
  // returns.
  transaction_ = Transaction::kNone;
  return RunTransactionStatement("COMMIT", "CBase::CommitTrans()");
}

HRESULT CBase::RollbackTrans() {
  transaction_ = Transaction::kNone;
  return RunTransactionStatement("ROLLBACK", "CBase::RollbackTrans()");
}

HRESULT CBase::put_Program(LONG program) {
  // Any value but the two program numbers is refused, and the choice holds for the whole process,
  // not for this object alone.
  if (program != kClientProgram && program != kServerProgram) return E_INVALIDARG;
  CProcessIdentity::Instance().SetServerProgram(program == kServerProgram);
  return S_OK;
}

// The logon this one replaces is ended first; when that fails (the
// database is gone), its token is forgotten all the same. Idle sessions of
// the earlier logon are closed: they are never handed out again.
HRESULT CBase::put_LogonToken(const Bstr& token) {
  // Must come before the new token is set: EndLogon ends whichever logon the process holds at that
  // moment.
  EndLogon();
  CProcessIdentity::Instance().SetLogonToken(token.str());
  // EndLogon returns early when there was no token and then leaves the pool alone, so sessions
  // opened without a logon are cleared here.
  ado::ConnectionPool::Instance().Clear();
  return S_OK;
}

HRESULT CBase::put_LogonRenewal(ILogonRenewal* renewal) {
  CProcessIdentity::Instance().SetLogonRenewal(ComPtr<ILogonRenewal>(renewal));
  return S_OK;
}

HRESULT CBase::HoldThreadSession() {
  ado::ConnectionPool::Instance().HoldThreadSession();
  // Counted per object, so that FinalRelease knows how many holds to give back.
  ++threadHolds_;
  return S_OK;
}

HRESULT CBase::ReleaseThreadSession() {
  // Without a hold of its own the object must not release one that another took on the same
  // thread; S_FALSE tells the caller that nothing was done.
  if (threadHolds_ == 0) return S_FALSE;
  --threadHolds_;
  ado::ConnectionPool::Instance().ReleaseThreadSession();
  return S_OK;
}

// Ends the logon in the database, opening a connection if there is none. A failure there is
// reported, but the steps after the try block still forget the token.
HRESULT CBase::EndLogon() {
  if (CProcessIdentity::Instance().LogonToken().empty()) return S_OK;
  HRESULT result = S_OK;
  try {
    OpenConnection();
    connection_->Execute("SELECT msp_EndLogon()");
  } catch (const TextError& error) {
    result = ReportError(kProgId, CutToMessageSize(error.what()), E_FAIL);
  } catch (const ado::AdoError& error) {
    result = ReportError(kProgId, CutToMessageSize(AdoErrorText(error)), E_FAIL);
  } catch (...) {
    result = ReportError(kProgId, MessageText(Msg::UnexpectedError, "CBase::EndLogon()"), E_FAIL);
  }
  // This session presented the ended logon, so it is closed and the next call opens one with the
  // identity then in force.
  InternalClose();
  CProcessIdentity::Instance().SetLogonToken("");
  ado::ConnectionPool::Instance().Clear();
  return result;
}
