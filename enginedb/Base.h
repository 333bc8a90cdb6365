#pragma once
// CBase (BaseObj): one database connection, opened on first use from the
// connection settings in the registry, that runs stored procedures.

#include <atomic>
#include <memory>
#include <string>

#include "ado/Connection.h"
#include "enginedb/NLEngineDb.h"

class CBase : public ComObjectRoot,
              public IBase,
              public IBaseTransaction,
              public IBaseSession,
              public IBaseThreadSession,
              public SupportErrorInfoFor<IBase> {
 public:
  using Interfaces = InterfaceList<IBase, IBaseTransaction, IBaseSession, IBaseThreadSession, ISupportErrorInfo>;

  static constexpr const char* kProgId = "NLEngineDb.Base.1";

  void FinalRelease();

  HRESULT CloseConnection() override;
  HRESULT ExecStoredProcRecordsetNull(const Bstr& storedProc, IDispatch* in, IDispatch* out,
                                      ado::IRecordset** recordset) override;
  HRESULT ChkRegistry() override;
  HRESULT ChkAsyncConnection() override;
  HRESULT get_StopAsyncConnection(LONG* stop) override;
  HRESULT put_StopAsyncConnection(LONG stop) override;

  HRESULT BeginTrans() override;
  HRESULT CommitTrans() override;
  HRESULT RollbackTrans() override;

  HRESULT put_Program(LONG program) override;
  HRESULT put_LogonToken(const Bstr& token) override;
  HRESULT EndLogon() override;
  HRESULT put_LogonRenewal(ILogonRenewal* renewal) override;

  HRESULT HoldThreadSession() override;
  HRESULT ReleaseThreadSession() override;

 private:
  // Where the connection's transaction stands: none, begun with nothing run
  // in it yet, or in use.
  enum class Transaction { kNone, kBegun, kInUse };

  void OpenConnection();
  void OpenSession();
  void InternalClose();
  void RunProcedure(const Bstr& storedProc, IDispatch* in, IDispatch* out, ado::IRecordset** recordset);
  // RunProcedure, once more after the logon is renewed when the database
  // refused the call because the logon had ended and running it again is
  // sound (see IBaseSession::put_LogonRenewal).
  void RunRenewingLogon(const Bstr& storedProc, IDispatch* in, IDispatch* out, ado::IRecordset** recordset);
  // Has the logon renewed and presents the new one on the session, for a
  // call refused outside a transaction or as the first of one
  // (`firstOfTransaction`: the transaction begins again). False when there
  // is no new logon, or it cannot be presented.
  [[nodiscard]] bool RenewLogonForRetry(bool firstOfTransaction);
  [[nodiscard]] HRESULT WaitForAsyncOpen(LONG timeoutSeconds);
  [[nodiscard]] HRESULT RunTransactionStatement(const char* statement, const char* method);

  std::unique_ptr<ado::Connection> connection_;
  bool connected_ = false;
  std::string presentedToken_;  // the logon the open session presents
  Transaction transaction_ = Transaction::kNone;
  std::atomic<LONG> stop_{0};
  int threadHolds_ = 0;  // holds of the thread's session not released yet
};
