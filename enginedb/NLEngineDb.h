#pragma once
// The database engine library NLEngineDb: its interfaces and class identifiers.
// Callers create the classes through the COM runtime; they never link the library.

#include "ado/Recordset.h"
#include "com/Com.h"
#include "common/RecordShape.h"

// The kinds of failure (IErrorKind) the engine names: a statement the
// database ended at its time-out ("CommandTimeout" under the client's
// "Database" key), and one cancelled through the calling thread's CallCancel.
// Either way nothing the statement changed was kept.
enum class DbError : LONG {
  kOther = 0,
  kTimedOut = 1,
  kCancelled = 2,
};

// One parameter of a stored-procedure call.
struct IDbase : IRecordShape {
  static constexpr IID iid = GUID::From("{C1A3E1B2-5D1E-4E6B-8E7C-1A2B3C4D5E01}");
  using Base = IRecordShape;
  virtual HRESULT get_Value(Variant* value) = 0;
  virtual HRESULT put_Value(const Variant& value) = 0;
  virtual HRESULT put_ValueLong(LONG value) = 0;
  virtual HRESULT get_DataTypeEnum(SHORT* type) = 0;
  virtual HRESULT get_Size(LONG* size) = 0;
  virtual HRESULT put_ValueBSTR(const Bstr& value) = 0;
  virtual HRESULT put_ValueShort(SHORT value) = 0;
  virtual HRESULT get_ParameterDirectionEnum(SHORT* direction) = 0;
  virtual HRESULT put_ParameterDirectionEnum(SHORT direction) = 0;
  virtual HRESULT put_ValueDate(DATE value) = 0;
  virtual HRESULT put_ValueChunk(const Bstr& value) = 0;
  virtual HRESULT get_Chunk(LONG* chunk) = 0;
  virtual HRESULT put_ValueDouble(double value) = 0;
  virtual HRESULT put_Picture(const Variant& bytes) = 0;
  virtual HRESULT get_IsPicture(LONG* isPicture) = 0;

 protected:
  ~IDbase() = default;
};

// An ordered parameter list, bound by position.
struct IDbases : ICollectionShape {
  static constexpr IID iid = GUID::From("{82625FC9-1757-4FBC-9E55-DE22A7A1A078}");
  using Base = ICollectionShape;
  virtual HRESULT AddBSTRValue(const Bstr& value, const Bstr& name, LONG direction) = 0;
  virtual HRESULT AddChunkValue(const Bstr& value, const Bstr& name, LONG direction) = 0;
  virtual HRESULT AddDATEValue(DATE value, const Bstr& name, LONG direction) = 0;
  virtual HRESULT AddDblValue(double value, const Bstr& name, LONG direction) = 0;
  virtual HRESULT AddImageValue(const Variant& image, const Bstr& name, LONG direction) = 0;
  virtual HRESULT AddLongValue(LONG value, const Bstr& name, LONG direction) = 0;
  virtual HRESULT AddShortValue(SHORT value, const Bstr& name, LONG direction) = 0;

 protected:
  ~IDbases() = default;
};

// The gateway to the database: one connection, opened from the registry settings.
struct IBase : IDispatch {
  static constexpr IID iid = GUID::From("{C1A3E1B2-5D1E-4E6B-8E7C-1A2B3C4D5E03}");
  using Base = IDispatch;
  virtual HRESULT CloseConnection() = 0;
  // Runs a stored procedure. Its failures are raised to the caller as
  // TextError ("Source = …. Description = …", of a DbError kind), not
  // returned.
  virtual HRESULT ExecStoredProcRecordsetNull(const Bstr& storedProc, IDispatch* in, IDispatch* out,
                                              ado::IRecordset** recordset) = 0;
  virtual HRESULT ChkRegistry() = 0;
  virtual HRESULT ChkAsyncConnection() = 0;
  virtual HRESULT get_StopAsyncConnection(LONG* stop) = 0;
  virtual HRESULT put_StopAsyncConnection(LONG stop) = 0;

 protected:
  ~IBase() = default;
};

// Transactions on a BaseObj's connection, for callers that must save several
// procedures' work together (all or nothing). A connection released while a
// transaction is open rolls it back.
struct IBaseTransaction : IUnknown {
  static constexpr IID iid = GUID::From("{C1A3E1B2-5D1E-4E6B-8E7C-1A2B3C4D5E05}");
  using Base = IUnknown;
  // Opens the connection when needed and starts a transaction on it.
  virtual HRESULT BeginTrans() = 0;
  virtual HRESULT CommitTrans() = 0;
  virtual HRESULT RollbackTrans() = 0;

 protected:
  ~IBaseTransaction() = default;
};

// One database session for the BaseObjs a thread uses during a unit of work
// (a message's duplicate check and save): between Hold and Release, a
// connection the thread closes idle is kept, not reset, for its next open.
// Release returns it to the pool, reset. A BaseObj released while holding
// releases its hold.
struct IBaseThreadSession : IUnknown {
  static constexpr IID iid = GUID::From("{C1A3E1B2-5D1E-4E6B-8E7C-1A2B3C4D5E08}");
  using Base = IUnknown;
  virtual HRESULT HoldThreadSession() = 0;
  virtual HRESULT ReleaseThreadSession() = 0;

 protected:
  ~IBaseThreadSession() = default;
};

// Who logs the process on again when the database has ended its logon (the
// client, which asks its user). Asked from the thread whose call the
// database refused, with no lock of the engine held.
struct ILogonRenewal : IUnknown {
  static constexpr IID iid = GUID::From("{C1A3E1B2-5D1E-4E6B-8E7C-1A2B3C4D5E07}");
  using Base = IUnknown;
  // Logs on anew, handing the new logon's token to put_LogonToken: S_OK.
  // S_FALSE when no new logon was made (the user would not).
  virtual HRESULT RenewLogon() = 0;

 protected:
  ~ILogonRenewal() = default;
};

// Who this process's database connections act as. The choice is the
// process's: every BaseObj opens its connections with it.
struct IBaseSession : IUnknown {
  static constexpr IID iid = GUID::From("{C1A3E1B2-5D1E-4E6B-8E7C-1A2B3C4D5E06}");
  using Base = IUnknown;
  // The program the process is (kClientProgram, kServerProgram): it names the
  // database role that a connection with integrated security logs on as.
  virtual HRESULT put_Program(LONG program) = 0;
  // The logon token msp_SUserLogon handed out: the connections opened from
  // now on act for its user; an empty token, for nobody.
  virtual HRESULT put_LogonToken(const Bstr& token) = 0;
  // Ends the logon in the database, so that its token can no longer be used,
  // and forgets it. Without a logon it does nothing.
  virtual HRESULT EndLogon() = 0;
  // Who renews the logon when the database refuses a call with "You are not
  // logged on." because the logon has ended; nullptr: nobody. After a
  // renewal the refused call runs once more, where that is sound: outside a
  // transaction, on the same session, whose state (its working tables) it
  // keeps; in a transaction only when the refused call was its first, which
  // begins again. A call refused later in a transaction just fails (what
  // the transaction did is lost with it) and asks for no renewal.
  virtual HRESULT put_LogonRenewal(ILogonRenewal* renewal) = 0;

  static constexpr LONG kClientProgram = 0;
  static constexpr LONG kServerProgram = 1;

 protected:
  ~IBaseSession() = default;
};

struct INLEngineVersionInfo : IDispatch {
  static constexpr IID iid = GUID::From("{C1A3E1B2-5D1E-4E6B-8E7C-1A2B3C4D5E04}");
  using Base = IDispatch;
  virtual HRESULT GetVersion(Bstr* version) = 0;

 protected:
  ~INLEngineVersionInfo() = default;
};

inline constexpr GUID LIBID_NLEngineDb = GUID::From("{7F07B099-E17F-4738-AF48-E750091C9976}");
inline constexpr CLSID CLSID_BaseObj = GUID::From("{9F174308-7032-422D-9777-7BF408E79894}");
inline constexpr CLSID CLSID_DbaseObj = GUID::From("{6B1D7E3A-9C2F-4F4E-A0B1-5E6F7A8B9C01}");
inline constexpr CLSID CLSID_DbasesObj = GUID::From("{7097464E-D89A-46E2-9EDD-BEADD802C845}");
inline constexpr CLSID CLSID_NLEngineVersionInfoObj = GUID::From("{BDB3587E-AA78-4FAF-A262-C1056C7B5C14}");
