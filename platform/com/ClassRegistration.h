#pragma once
// A library's class map and the registry entries that make its classes
// creatable by CLSID and ProgID.

#include <span>
#include <string>

#include "com/Export.h"
#include "com/Guid.h"
#include "com/Types.h"

struct ClassEntry {
  CLSID clsid;
  const char* description;               // "Base Class"
  const char* progId;                    // versioned: "NLEngineDb.Base.1"
  const char* versionIndependentProgId;  // "NLEngineDb.Base"
  const char* threadingModel;            // "Apartment", or nullptr for none
  HRESULT (*create)(REFIID riid, void** object);
  const char* typeLib = nullptr;  // "{…}" of the library's type library, when it has one
};

// Writes, for each class, HKEY_CLASSES_ROOT\CLSID\{…} (description, ProgID,
// VersionIndependentProgID, an empty Programmable key, InprocServer32 =
// libraryPath and ThreadingModel, TypeLib) and both ProgIDs (CLSID, and
// CurVer for the version-independent one). The class key is replaced whole.
// SELFREG_E_CLASS with an error object when the registry cannot be written.
KVCOM_API HRESULT RegisterClasses(std::span<const ClassEntry> classes, const std::string& libraryPath);
// Removes what RegisterClasses wrote; missing entries are no error.
KVCOM_API HRESULT UnregisterClasses(std::span<const ClassEntry> classes);

// Absolute path of the shared object that contains `address`.
KVCOM_API std::string LibraryPathOf(const void* address);
