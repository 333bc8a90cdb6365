#pragma once
// Object creation through the registry: HKEY_CLASSES_ROOT\CLSID\{…}\InprocServer32
// names the library, which is loaded once per process with dlopen and asked
// for a class factory through its DllGetClassObject export. A thread keeps
// the export of each class it made while the registry file is unchanged.

#include <string>
#include <string_view>

#include "com/ComPtr.h"
#include "com/Export.h"
#include "com/Guid.h"
#include "com/Types.h"

constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
constexpr DWORD CLSCTX_ALL = 0x17;

// Per-thread initialisation. The first call on a thread gives S_OK, later
// ones S_FALSE; every call must be matched by CoUninitialize.
KVCOM_API HRESULT CoInitialize(void* reserved = nullptr);
KVCOM_API void CoUninitialize();

KVCOM_API HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, REFIID riid, void** object);
// REGDB_E_CLASSNOTREG when the class is not registered, CO_E_DLLNOTFOUND when
// its library cannot be loaded, CO_E_ERRORINDLL when it lacks the export.
// The error object says which library and why.
KVCOM_API HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid, void** object);

// HKEY_CLASSES_ROOT\<ProgID>\CLSID, following CurVer for a version-independent
// ProgID. CO_E_CLASSSTRING when the ProgID is unknown.
KVCOM_API HRESULT CLSIDFromProgID(std::string_view progId, CLSID* clsid);

// Creates an object by CLSID and asks it for T.
template <class T>
HRESULT CreateInstance(REFCLSID clsid, ComPtr<T>* object) {
  return CoCreateInstance(clsid, nullptr, CLSCTX_ALL, T::iid,
                          reinterpret_cast<void**>(object->ReleaseAndGetAddressOf()));
}

// Creates an object by ProgID and asks it for T.
template <class T>
HRESULT CreateInstance(std::string_view progId, ComPtr<T>* object) {
  CLSID clsid;
  HRESULT hr = CLSIDFromProgID(progId, &clsid);
  return FAILED(hr) ? hr : CreateInstance(clsid, object);
}
