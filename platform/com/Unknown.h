#pragma once
// The base interfaces of the COM runtime. Every interface declares its IID as
// `iid` and its parent interface as `Base`, which QueryInterface tables walk.

#include "com/Guid.h"
#include "com/Types.h"

class Bstr;
class Variant;

struct IUnknown {
  static constexpr IID iid = GUID::From("{00000000-0000-0000-C000-000000000046}");
  using Base = void;
  virtual HRESULT QueryInterface(REFIID riid, void** object) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  ~IUnknown() = default;  // objects end through Release
};

// Automation carrier: interfaces of the system derive from it; values of type
// VT_DISPATCH hold it. Late binding by name is not used, so it adds no members.
struct IDispatch : IUnknown {
  static constexpr IID iid = GUID::From("{00020400-0000-0000-C000-000000000046}");
  using Base = IUnknown;

 protected:
  ~IDispatch() = default;
};

struct IClassFactory : IUnknown {
  static constexpr IID iid = GUID::From("{00000001-0000-0000-C000-000000000046}");
  using Base = IUnknown;
  virtual HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) = 0;
  virtual HRESULT LockServer(BOOL lock) = 0;

 protected:
  ~IClassFactory() = default;
};

struct ISupportErrorInfo : IUnknown {
  static constexpr IID iid = GUID::From("{DF0B3D60-548F-101B-8E65-08002B2BD119}");
  using Base = IUnknown;
  // S_OK when the interface reports its failures through the error object.
  virtual HRESULT InterfaceSupportsErrorInfo(REFIID riid) = 0;

 protected:
  ~ISupportErrorInfo() = default;
};

struct IErrorInfo : IUnknown {
  static constexpr IID iid = GUID::From("{1CF2B120-547D-101B-8E65-08002B2BD119}");
  using Base = IUnknown;
  virtual HRESULT GetGUID(GUID* guid) = 0;
  virtual HRESULT GetSource(Bstr* source) = 0;
  virtual HRESULT GetDescription(Bstr* description) = 0;

 protected:
  ~IErrorInfo() = default;
};

// The kind of failure an error object stands for, so that a caller branches
// on a code rather than on the wording. The codes belong to the library that
// reported the failure; 0 means it named no particular kind.
struct IErrorKind : IUnknown {
  static constexpr IID iid = GUID::From("{3447A0E1-F1F6-4A58-8227-AF1448565B23}");
  using Base = IUnknown;
  virtual HRESULT GetKind(LONG* kind) = 0;

 protected:
  ~IErrorKind() = default;
};

struct IEnumVARIANT : IUnknown {
  static constexpr IID iid = GUID::From("{00020404-0000-0000-C000-000000000046}");
  using Base = IUnknown;
  // Copies up to `count` values into `values`; S_FALSE when fewer were left.
  virtual HRESULT Next(ULONG count, Variant* values, ULONG* fetched) = 0;
  virtual HRESULT Skip(ULONG count) = 0;
  virtual HRESULT Reset() = 0;
  virtual HRESULT Clone(IEnumVARIANT** copy) = 0;

 protected:
  ~IEnumVARIANT() = default;
};
