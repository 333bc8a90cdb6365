#pragma once
// The server-list library TQdmo: its interfaces and class identifiers.
// Callers create the classes through the COM runtime; they never link the
// library.

#include "com/Com.h"
#include "common/RecordShape.h"

// One database server; the library sets only its Name, in the form the
// "SqlServer" setting takes ("/socket/folder", "host,port"...).
struct ISqlServer : IRecordShape {
  static constexpr IID iid = GUID::From("{D4B3A1AF-5736-4609-8A77-A5F98EEA9022}");
  using Base = IRecordShape;

 protected:
  ~ISqlServer() = default;
};

// The database servers a user can choose, found without a word on the
// network: the private instance, the local servers' sockets, the services of
// pg_service.conf and the server recorded in the settings.
struct ISqlServers : ICollectionShape {
  static constexpr IID iid = GUID::From("{333F10D2-E557-45E8-B435-2B754C5A588B}");
  using Base = ICollectionShape;
  // Replaces the list. E_FAIL with a text when a service file cannot be read;
  // the servers found are listed all the same.
  virtual HRESULT Init() = 0;
  // Gives 5.
  virtual HRESULT Test(int* value) = 0;

 protected:
  ~ISqlServers() = default;
};

struct IDmoVersionInfo : IDispatch {
  static constexpr IID iid = GUID::From("{06906701-B5F1-41C7-BDE8-AF038CE18662}");
  using Base = IDispatch;
  virtual HRESULT get_Version(Bstr* version) = 0;

 protected:
  ~IDmoVersionInfo() = default;
};

inline constexpr CLSID CLSID_SqlServerObj = GUID::From("{5EB78CA1-6E52-4594-96FD-4D77294E07D9}");
inline constexpr CLSID CLSID_SqlServersObj = GUID::From("{62F78F2E-3EB6-4C29-B2CC-CB1B11D17E87}");
inline constexpr CLSID CLSID_DmoVersionInfoObj = GUID::From("{125B6AF6-B726-4117-A3DA-089055198181}");
inline constexpr GUID LIBID_TQDMOLib = GUID::From("{074DD780-E824-4A29-95DC-AE9EECF4891B}");
