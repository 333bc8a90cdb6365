/*
 * Turns a library's class table into registry entries, removes them again, and finds the path of a
 * loaded library. Registering and unregistering both collect the changes for all classes in one
 * batch and commit it once at the end. A registry error is reported as an error object with
 * SELFREG_E_CLASS instead of leaving as an exception.
 */
#include "com/ClassRegistration.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

#include "com/ErrorInfo.h"
#include "registry/Registry.h"

namespace {

using registry::Batch;
using registry::Root;

void WriteProgId(Batch& batch, const char* progId, const ClassEntry& entry, const char* currentVersion) {
  std::string key(progId);
  batch.SetString(Root::ClassesRoot, key, "", entry.description);
  batch.SetString(Root::ClassesRoot, key + "\\CLSID", "", entry.clsid.ToString());
  if (currentVersion) batch.SetString(Root::ClassesRoot, key + "\\CurVer", "", currentVersion);
}

void WriteClass(Batch& batch, const ClassEntry& entry, const std::string& libraryPath) {
  const std::string key = "CLSID\\" + entry.clsid.ToString();
  // Must come before the writes below: it drops values left by an earlier registration, such as a
  // TypeLib or ThreadingModel that the entry no longer has.
  batch.DeleteTree(Root::ClassesRoot, key);
  batch.SetString(Root::ClassesRoot, key, "", entry.description);
  batch.CreateKey(Root::ClassesRoot, key + "\\Programmable");
  if (entry.typeLib) batch.SetString(Root::ClassesRoot, key + "\\TypeLib", "", entry.typeLib);
  batch.SetString(Root::ClassesRoot, key + "\\ProgID", "", entry.progId);
  batch.SetString(Root::ClassesRoot, key + "\\VersionIndependentProgID", "", entry.versionIndependentProgId);
  batch.SetString(Root::ClassesRoot, key + "\\InprocServer32", "", libraryPath);
  if (entry.threadingModel)
    batch.SetString(Root::ClassesRoot, key + "\\InprocServer32", "ThreadingModel", entry.threadingModel);
  // The versioned ProgID gets no CurVer; the version-independent one points to it, so
  // "NLEngineDb.Base" has CurVer "NLEngineDb.Base.1".
  WriteProgId(batch, entry.progId, entry, nullptr);
  WriteProgId(batch, entry.versionIndependentProgId, entry, entry.progId);
}

}  // namespace

HRESULT RegisterClasses(std::span<const ClassEntry> classes, const std::string& libraryPath) {
  try {
    Batch batch;
    for (const ClassEntry& entry : classes) WriteClass(batch, entry, libraryPath);
    batch.Commit();
  } catch (const registry::RegistryError& error) {
    return ReportError("COM runtime", error.what(), SELFREG_E_CLASS);
  }
  return S_OK;
}

HRESULT UnregisterClasses(std::span<const ClassEntry> classes) {
  try {
    Batch batch;
    for (const ClassEntry& entry : classes) {
      batch.DeleteTree(Root::ClassesRoot, "CLSID\\" + entry.clsid.ToString());
      // Deleting a ProgID's tree also takes its CLSID subkey, and CurVer where there is one.
      batch.DeleteTree(Root::ClassesRoot, entry.progId);
      batch.DeleteTree(Root::ClassesRoot, entry.versionIndependentProgId);
    }
    batch.Commit();
  } catch (const registry::RegistryError& error) {
    return ReportError("COM runtime", error.what(), SELFREG_E_CLASS);
  }
  return S_OK;
}

std::string LibraryPathOf(const void* address) {
  Dl_info info{};
  // dladdr returns zero on failure, so an address in no loaded object gives an empty string.
  if (!dladdr(address, &info) || !info.dli_fname) return {};
  char resolved[PATH_MAX];
  // Resolves symbolic links and relative parts; if that fails, the loader's own name for the file
  // is returned unchanged.
  if (realpath(info.dli_fname, resolved)) return resolved;
  return info.dli_fname;
}
