/*
 * Gathers a class's scattered registry entries into one value that a test can compare whole with
 * Expected. Read starts at the versioned ProgID, takes the CLSID found there and follows it to the
 * class's own key. PrintTo writes the fields with labels, so that a mismatch can be read off.
 */
#include "testing/RegisteredClass.h"

#include "registry/Registry.h"

namespace {

using registry::Key;
using registry::Root;

// The empty name reads the key's default value. A missing key and a missing value both give
// nullopt.
std::optional<std::string> Value(const std::string& path, const std::string& name = "") {
  std::optional<Key> key = Key::Open(Root::ClassesRoot, path);
  return key ? key->GetString(name) : std::nullopt;
}

// Quotes keep an empty value, shown as "", apart from a missing one, shown as (none).
void Print(std::ostream* out, const char* label, const std::optional<std::string>& value) {
  *out << label << "=" << (value ? "\"" + *value + "\"" : std::string("(none)")) << " ";
}

}  // namespace

RegisteredClass RegisteredClass::Read(const std::string& progId, const std::string& independentProgId) {
  RegisteredClass entries;
  entries.description = Value(progId);
  entries.clsid = Value(progId + "\\CLSID");
  entries.independentDescription = Value(independentProgId);
  entries.independentClsid = Value(independentProgId + "\\CLSID");
  entries.currentVersion = Value(independentProgId + "\\CurVer");
  // Without a CLSID there is no class key to look in; the remaining fields stay nullopt and
  // programmable stays false.
  if (!entries.clsid) return entries;
  const std::string key = "CLSID\\" + *entries.clsid;
  entries.classDescription = Value(key);
  entries.progId = Value(key + "\\ProgID");
  entries.independentProgId = Value(key + "\\VersionIndependentProgID");
  // Only the key's presence is recorded, not any value in it.
  entries.programmable = Key::Open(Root::ClassesRoot, key + "\\Programmable").has_value();
  entries.server = Value(key + "\\InprocServer32");
  entries.threadingModel = Value(key + "\\InprocServer32", "ThreadingModel");
  entries.typeLib = Value(key + "\\TypeLib");
  return entries;
}

int RegisteredClass::CountServedBy(const std::string& libraryPath) {
  std::optional<Key> classes = Key::Open(Root::ClassesRoot, "CLSID");
  if (!classes) return 0;
  int count = 0;
  // A class without a server value compares as nullopt, which equals no path, and adds 0. The
  // match is on exact text, so another spelling of the same path is not counted.
  for (const std::string& clsid : classes->SubKeyNames())
    count += Value("CLSID\\" + clsid + "\\InprocServer32") == libraryPath;
  return count;
}

RegisteredClass RegisteredClass::Expected(const std::string& clsid, const std::string& description,
                                          const std::string& progId, const std::string& independentProgId,
                                          const std::string& server, std::optional<std::string> threadingModel,
                                          std::optional<std::string> typeLib) {
  // The values are matched to members by position, so a member added or moved in the struct must
  // be added or moved here too.
  return {description,
          clsid,
          description,
          clsid,
          progId,
          description,
          progId,
          independentProgId,
          true,
          server,
          std::move(threadingModel),
          std::move(typeLib)};
}

// GoogleTest finds this function by its name and signature and uses it to print the values of a
// failed comparison.
void PrintTo(const RegisteredClass& entries, std::ostream* out) {
  Print(out, "description", entries.description);
  Print(out, "clsid", entries.clsid);
  Print(out, "independentDescription", entries.independentDescription);
  Print(out, "independentClsid", entries.independentClsid);
  Print(out, "CurVer", entries.currentVersion);
  Print(out, "classDescription", entries.classDescription);
  Print(out, "ProgID", entries.progId);
  Print(out, "VersionIndependentProgID", entries.independentProgId);
  *out << "Programmable=" << entries.programmable << " ";
  Print(out, "server", entries.server);
  Print(out, "ThreadingModel", entries.threadingModel);
  Print(out, "TypeLib", entries.typeLib);
}
