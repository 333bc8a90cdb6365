#include "com/Runtime.h"

#include <dlfcn.h>

#include <map>
#include <mutex>
#include <optional>

#include "com/ErrorInfo.h"
#include "registry/Registry.h"

namespace {

using GetClassObjectFunction = HRESULT (*)(REFCLSID, REFIID, void**);

thread_local int t_initialiseCount = 0;

constexpr std::string_view kRuntimeSource = "COM runtime";

std::optional<std::string> DefaultValue(const std::string& path) {
  return registry::Key::Snapshot(registry::Root::ClassesRoot, path).GetString("");
}

// Loads each library once for the life of the process; libraries are never
// unloaded, so objects and exception types they handed out stay valid.
class LibraryTable {
 public:
  HRESULT Find(const std::string& path, GetClassObjectFunction* function) {
    std::lock_guard lock(mutex_);
    auto found = loaded_.find(path);
    if (found == loaded_.end()) {
      void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (!handle) {
        const char* reason = dlerror();
        return ReportError(kRuntimeSource, "Cannot load " + path + ": " + (reason ? reason : "unknown error"),
                           CO_E_DLLNOTFOUND);
      }
      auto entry = reinterpret_cast<GetClassObjectFunction>(dlsym(handle, "DllGetClassObject"));
      found = loaded_.emplace(path, entry).first;
    }
    if (!found->second)
      return ReportError(kRuntimeSource, path + " does not export DllGetClassObject", CO_E_ERRORINDLL);
    *function = found->second;
    return S_OK;
  }

 private:
  std::mutex mutex_;
  std::map<std::string, GetClassObjectFunction> loaded_;
};

LibraryTable& Libraries() {
  static LibraryTable table;
  return table;
}

// The library entry point of a class, as its registration names it now.
HRESULT LookUpClass(REFCLSID clsid, GetClassObjectFunction* function) {
  std::optional<std::string> path;
  try {
    path = DefaultValue("CLSID\\" + clsid.ToString() + "\\InprocServer32");
  } catch (const registry::RegistryError& error) {
    return ReportError(kRuntimeSource, error.what(), REGDB_E_READREGDB);
  }
  if (!path || path->empty())
    return ReportError(kRuntimeSource, "Class " + clsid.ToString() + " is not registered", REGDB_E_CLASSNOTREG);
  return Libraries().Find(*path, function);
}

// The entry points of the classes a thread created, kept while the registry
// file stays the version they were looked up in: a program that makes many
// objects pays one stat() for each instead of a look-up of its class's key.
// Set when the thread's KnownClasses has gone: objects made later, by the
// destructors of the thread's or the program's ends, look their class up.
thread_local bool t_knownClassesGone = false;

class KnownClasses {
 public:
  // Null once the thread's copy has gone.
  static KnownClasses* OfThread() {
    if (t_knownClassesGone) return nullptr;
    thread_local KnownClasses known;
    return &known;
  }
  KnownClasses() = default;
  KnownClasses(const KnownClasses&) = delete;
  KnownClasses& operator=(const KnownClasses&) = delete;
  ~KnownClasses() { t_knownClassesGone = true; }

  HRESULT Find(REFCLSID clsid, GetClassObjectFunction* function) {
    try {
      registry::FileStamp now = registry::FileStamp::Current();
      if (!(now == stamp_)) {
        entries_.clear();
        stamp_ = std::move(now);
      }
    } catch (const registry::RegistryError& error) {
      return ReportError(kRuntimeSource, error.what(), REGDB_E_READREGDB);
    }
    if (auto found = entries_.find(clsid); found != entries_.end()) {
      *function = found->second;
      return S_OK;
    }
    // Looked up after the stamp was taken: a later version of the file
    // changes the stamp, and the entry kept here is dropped with it.
    HRESULT hr = LookUpClass(clsid, function);
    if (SUCCEEDED(hr) && stamp_.Known()) entries_.emplace(clsid, *function);
    return hr;
  }

 private:
  registry::FileStamp stamp_;
  std::map<CLSID, GetClassObjectFunction> entries_;
};

}  // namespace

HRESULT CoInitialize(void*) { return t_initialiseCount++ == 0 ? S_OK : S_FALSE; }

void CoUninitialize() {
  if (t_initialiseCount > 0) --t_initialiseCount;
}

HRESULT CoGetClassObject(REFCLSID clsid, DWORD, REFIID riid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  GetClassObjectFunction getClassObject = nullptr;
  KnownClasses* known = KnownClasses::OfThread();
  HRESULT hr = known ? known->Find(clsid, &getClassObject) : LookUpClass(clsid, &getClassObject);
  if (FAILED(hr)) return hr;
  return getClassObject(clsid, riid, object);
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  ComPtr<IClassFactory> factory;
  HRESULT hr = CoGetClassObject(clsid, context, IClassFactory::iid, reinterpret_cast<void**>(factory.GetAddressOf()));
  if (FAILED(hr)) return hr;
  return factory->CreateInstance(outer, riid, object);
}

HRESULT CLSIDFromProgID(std::string_view progId, CLSID* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = GUID_NULL;
  try {
    std::string name(progId);
    // A version-independent ProgID may name its CLSID itself or point to the
    // current versioned ProgID through CurVer.
    for (int hop = 0; hop < 2; ++hop) {
      if (auto text = DefaultValue(name + "\\CLSID")) {
        auto parsed = GUID::Parse(*text);
        if (!parsed) break;
        *clsid = *parsed;
        return S_OK;
      }
      auto current = DefaultValue(name + "\\CurVer");
      if (!current || current->empty()) break;
      name = *current;
    }
  } catch (const registry::RegistryError& error) {
    return ReportError(kRuntimeSource, error.what(), REGDB_E_READREGDB);
  }
  return ReportError(kRuntimeSource, "Unknown ProgID " + std::string(progId), CO_E_CLASSSTRING);
}
