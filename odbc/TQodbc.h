#pragma once
// The ODBC browsing library TQodbc: its interfaces and class identifiers.
// Callers create the classes through the COM runtime; they never link the
// library.

#include "com/Com.h"
#include "common/PropertyMacros.h"
#include "common/RecordShape.h"

// One data source; the library sets only its Name.
struct IOdbc : IRecordShape {
  static constexpr IID iid = GUID::From("{4837B0AD-4079-41AF-AF3D-99C1976C3BB5}");
  using Base = IRecordShape;

 protected:
  ~IOdbc() = default;
};

// One table or view; the library sets only its Name.
struct ITableList : IRecordShape {
  static constexpr IID iid = GUID::From("{6DB2C933-1E68-40BD-BA00-FA4CD51143AD}");
  using Base = IRecordShape;

 protected:
  ~ITableList() = default;
};

// One column: its Name, its ADO data type and its defined size.
struct IColumnList : IRecordShape {
  static constexpr IID iid = GUID::From("{F5075526-3959-4AE5-A29A-BA16ADD9067F}");
  using Base = IRecordShape;
  KV_PROPERTY(int, Type)
  KV_PROPERTY(LONG, Size)
  // The name of Type ("varchar", "WChar", ...); empty for a type without one.
  KV_BSTR_PROPERTY_GET(StringType)

 protected:
  ~IColumnList() = default;
};

// The data sources of the driver manager, user and system alike, with their
// whole names. Init replaces what the list held; it fails (E_FAIL with the
// driver manager's text) when the driver manager cannot be asked.
struct IOdbcs : ICollectionShape {
  static constexpr IID iid = GUID::From("{AA909390-4376-439A-AC24-E0CD9AF818D4}");
  using Base = ICollectionShape;
  virtual HRESULT Init() = 0;

 protected:
  ~IOdbcs() = default;
};

// The tables and views of a data source, in the catalog's order. Init logs on
// with the login and password as they are given and replaces what the list
// held; E_FAIL with the driver's text when the data source refuses.
struct ITableLists : ICollectionShape {
  static constexpr IID iid = GUID::From("{F0208A06-B556-43FF-8039-C38FA9780DBF}");
  using Base = ICollectionShape;
  virtual HRESULT Init(const Bstr& bstrDsn, const Bstr& bstrLogin, const Bstr& bstrPwd) = 0;

 protected:
  ~ITableLists() = default;
};

// The columns of one table or view as the catalog lists them, in column
// order. Init replaces what the list held; E_FAIL with a text when the data
// source refuses or does not list the table.
struct IColumnLists : ICollectionShape {
  static constexpr IID iid = GUID::From("{E4AB90BE-CD22-4A45-9233-55A8F843C8F2}");
  using Base = ICollectionShape;
  virtual HRESULT Init(const Bstr& bstrDsn, const Bstr& bstrTable, const Bstr& bstrLogin, const Bstr& bstrPwd) = 0;

 protected:
  ~IColumnLists() = default;
};

struct IOdbcVersionInfo : IDispatch {
  static constexpr IID iid = GUID::From("{7619674C-D6A9-496C-9684-A20A25FDD249}");
  using Base = IDispatch;
  virtual HRESULT get_Version(Bstr* version) = 0;

 protected:
  ~IOdbcVersionInfo() = default;
};

inline constexpr CLSID CLSID_OdbcObj = GUID::From("{3B41D486-E8D8-43E7-B356-BD89E31AA91B}");
inline constexpr CLSID CLSID_OdbcsObj = GUID::From("{59F271E5-AEE5-4C72-BDDB-53B0A4E3C870}");
inline constexpr CLSID CLSID_TableListObj = GUID::From("{445C9DF4-5152-48EF-B86F-640FAA63D9B5}");
inline constexpr CLSID CLSID_TableListsObj = GUID::From("{11E57879-CC72-480D-9129-E870CB4B783E}");
inline constexpr CLSID CLSID_ColumnListObj = GUID::From("{9AB14A21-FBDC-4C08-BF99-28E325EA4D5E}");
inline constexpr CLSID CLSID_ColumnListsObj = GUID::From("{29E55732-91D9-43BF-B40C-8593BF365042}");
inline constexpr CLSID CLSID_OdbcVersionInfoObj = GUID::From("{750AEEC6-F398-4DC1-A9D1-6CD9FD3530E9}");
inline constexpr GUID LIBID_TQODBCLib = GUID::From("{5DA6DED2-00D7-4C2F-804A-04CFF8EB915C}");
