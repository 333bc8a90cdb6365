/*
 * Turns a table of ClassEntry rows into a library's COM entry points. DllGetClassObject finds the
 * row of a CLSID and wraps it in a class factory, whose CreateInstance calls that row's create
 * function. Registering and unregistering work from the same table. DllCanUnloadNow reads the
 * module's object and lock counts, and LockServer moves the lock count.
 */
#pragma once
// The four exports of every library (in-process server), generated from its
// class map. Use once per library, in one source file:
//
//   const ClassEntry kClassMap[] = {{CLSID_Base, "Base Class", "NLEngineDb.Base.1",
//                                    "NLEngineDb.Base", "Apartment", &CreateComInstance<CBase>}, ...};
//   KV_COM_LIBRARY_EXPORTS(kClassMap)

#include <span>

#include "com/ClassRegistration.h"
#include "com/ComObject.h"

// The class factory each library hands out: creates one class of the map.
class CClassFactory : public ComObjectRoot, public IClassFactory {
 public:
  using Interfaces = InterfaceList<IClassFactory>;

  explicit CClassFactory(const ClassEntry& entry) : entry_(entry) {}

  HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    return entry_.create(riid, object);
  }
  // Calls must balance: a lock that is never released keeps DllCanUnloadNow at S_FALSE.
  HRESULT LockServer(BOOL lock) override {
    if (lock)
      ++g_moduleLockCount;
    else
      --g_moduleLockCount;
    return S_OK;
  }

 private:
  // A reference, not a copy, so the class map must outlive each factory; a static array does.
  const ClassEntry& entry_;
};

// Searches in table order, so the first of two rows with the same CLSID wins.
inline HRESULT GetClassObjectFromMap(std::span<const ClassEntry> classes, REFCLSID clsid, REFIID riid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  for (const ClassEntry& entry : classes) {
    if (entry.clsid != clsid) continue;
    auto factory = MakeComObject<CClassFactory>(entry);
    if (!factory) return E_OUTOFMEMORY;
    return factory->QueryInterface(riid, object);
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

// The names are extern "C" so that dlsym finds them unmangled. DllRegisterServer passes its own
// address because that address lies in the library that expands the macro, which is the path to
// register.
#define KV_COM_LIBRARY_EXPORTS(classMap)                                                                   \
  extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, \
                                                                              void** object) {             \
    return GetClassObjectFromMap(classMap, clsid, riid, object);                                           \
  }                                                                                                        \
  extern "C" __attribute__((visibility("default"))) HRESULT DllRegisterServer() {                          \
    return RegisterClasses(classMap, LibraryPathOf(reinterpret_cast<const void*>(&DllRegisterServer)));    \
  }                                                                                                        \
  extern "C" __attribute__((visibility("default"))) HRESULT DllUnregisterServer() {                        \
    return UnregisterClasses(classMap);                                                                    \
  }                                                                                                        \
  extern "C" __attribute__((visibility("default"))) HRESULT DllCanUnloadNow() {                            \
    return g_moduleObjectCount == 0 && g_moduleLockCount == 0 ? S_OK : S_FALSE;                            \
  }
