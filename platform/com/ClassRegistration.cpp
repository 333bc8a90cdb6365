#include "com/ClassRegistration.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

#include "com/ErrorInfo.h"
#include "registry/Registry.h"

namespace {

using registry::Key;
using registry::Root;

void WriteProgId(const char* progId, const ClassEntry& entry, const char* currentVersion) {
  Key key = Key::Create(Root::ClassesRoot, progId);
  key.SetString("", entry.description);
  key.CreateSubKey("CLSID").SetString("", entry.clsid.ToString());
  if (currentVersion) key.CreateSubKey("CurVer").SetString("", currentVersion);
}

void WriteClass(const ClassEntry& entry, const std::string& libraryPath) {
  const std::string classPath = "CLSID\\" + entry.clsid.ToString();
  registry::DeleteTree(Root::ClassesRoot, classPath);
  Key key = Key::Create(Root::ClassesRoot, classPath);
  key.SetString("", entry.description);
  key.CreateSubKey("Programmable");
  if (entry.typeLib) key.CreateSubKey("TypeLib").SetString("", entry.typeLib);
  key.CreateSubKey("ProgID").SetString("", entry.progId);
  key.CreateSubKey("VersionIndependentProgID").SetString("", entry.versionIndependentProgId);
  Key server = key.CreateSubKey("InprocServer32");
  server.SetString("", libraryPath);
  if (entry.threadingModel) server.SetString("ThreadingModel", entry.threadingModel);
  WriteProgId(entry.progId, entry, nullptr);
  WriteProgId(entry.versionIndependentProgId, entry, entry.progId);
}

}  // namespace

HRESULT RegisterClasses(std::span<const ClassEntry> classes, const std::string& libraryPath) {
  try {
    for (const ClassEntry& entry : classes) WriteClass(entry, libraryPath);
  } catch (const registry::RegistryError& error) {
    return ReportError("COM runtime", error.what(), SELFREG_E_CLASS);
  }
  return S_OK;
}

HRESULT UnregisterClasses(std::span<const ClassEntry> classes) {
  try {
    for (const ClassEntry& entry : classes) {
      registry::DeleteTree(Root::ClassesRoot, "CLSID\\" + entry.clsid.ToString());
      registry::DeleteTree(Root::ClassesRoot, entry.progId);
      registry::DeleteTree(Root::ClassesRoot, entry.versionIndependentProgId);
    }
  } catch (const registry::RegistryError& error) {
    return ReportError("COM runtime", error.what(), SELFREG_E_CLASS);
  }
  return S_OK;
}

std::string LibraryPathOf(const void* address) {
  Dl_info info{};
  if (!dladdr(address, &info) || !info.dli_fname) return {};
  char resolved[PATH_MAX];
  if (realpath(info.dli_fname, resolved)) return resolved;
  return info.dli_fname;
}
