/*
 * Carries out reads and writes of keys and values on the registry file. A Key holds only a root
 * and a path, so its operations go back to the file: a read loads the parsed contents, walks to
 * the key and copies the value out, and a missing key, a missing value or a value of another type
 * gives nullopt. A write hands RegistryFile::Update a function that edits freshly read contents,
 * and the bool it returns decides whether the file is rewritten. Batch queues such functions and
 * runs them in a single Update at Commit.
 */
#include "registry/Registry.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <functional>

#include "registry/Names.h"
#include "registry/RegFile.h"
#include "registry/RegistryFile.h"

namespace registry {
namespace {

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The path is worked out again on each call, so a changed environment takes effect at the next
// operation.
RegistryFile CurrentFile() { return RegistryFile(RegistryPath()); }

// An empty parent means the root itself, so "" with "A" gives "A" without a leading backslash,
// while "A" with "B" gives "A\B".
std::string ChildPath(const std::string& parent, std::string_view name) {
  return parent.empty() ? std::string(name) : parent + "\\" + std::string(name);
}

// The result points into `file` and must not be used after those contents are released.
const RegValue* FindValue(const RegFile& file, Root root, const std::string& path, std::string_view name) {
  const RegKey* key = file.FindKey(root, SplitKeyPath(path));
  return key != nullptr ? key->values.Find(name) : nullptr;
}

// The value's data when it has the type asked for.
template <typename Data>
std::optional<Data> DataOf(const RegValue* value) {
  if (value == nullptr) return std::nullopt;
  if (const Data* data = std::get_if<Data>(&value->data)) return *data;
  return std::nullopt;
}

template <typename Data>
std::optional<Data> ReadData(Root root, const std::string& path, std::string_view name) {
  // Kept in a local so that the contents outlive the pointer from FindValue; DataOf copies the
  // data out before they are released.
  const auto file = CurrentFile().Load();
  return DataOf<Data>(FindValue(*file, root, path, name));
}

// RawData carries its own type number, so matching the variant alternative is not enough: raw
// bytes of a type other than kRegBinary count as missing.
std::optional<std::vector<std::uint8_t>> BinaryOf(const std::optional<RawData>& raw) {
  if (!raw || raw->type != kRegBinary) return std::nullopt;
  return raw->bytes;
}

void WriteData(Root root, const std::string& path, std::string_view name, ValueData data) {
  // The name is checked before Update is called, so a refused one throws before any folder, lock
  // or file is touched.
  CheckValueName(name);
  const std::vector<std::string> names = SplitKeyPath(path);
  CurrentFile().Update([&](RegFile& file) { return file.SetValue(root, names, name, data); });
}

}  // namespace

std::string RegistryPath() {
  // Used exactly as given, relative paths included; an empty variable counts as unset.
  if (std::string path = EnvironmentValue("KV_REGISTRY"); !path.empty()) return path;
  std::string configHome = EnvironmentValue("XDG_CONFIG_HOME");
  if (!configHome.starts_with('/')) {  // unset, empty or relative: the default applies
    // HOME is consulted only here, so a process without it still works when one of the other two
    // variables supplies the path.
    const std::string home = EnvironmentValue("HOME");
    if (home.empty()) throw RegistryError("cannot locate the registry file: HOME is not set");
    configHome = home + "/.config";
  }
  return configHome + "/hirobe/registry.reg";
}

FileStamp FileStamp::Current() {
  FileStamp stamp;
  stamp.path_ = RegistryPath();
  struct stat status {};
  if (::stat(stamp.path_.c_str(), &status) == 0) {
    stamp.known_ = stamp.exists_ = true;
    stamp.device_ = status.st_dev;
    stamp.inode_ = status.st_ino;
    stamp.size_ = status.st_size;
    stamp.modifiedSeconds_ = status.st_mtim.tv_sec;
    stamp.modifiedNanoseconds_ = status.st_mtim.tv_nsec;
  } else {
    // A missing file is a definite state, so two such stamps for one path match and both are
    // known. Any other failure, such as EACCES, leaves known_ false. Two failed stamps can still
    // compare equal, so callers must test Known() as well as equality.
    stamp.known_ = errno == ENOENT;
  }
  return stamp;
}

std::string_view RootName(Root root) {
  switch (root) {
    case Root::ClassesRoot:
      return "HKEY_CLASSES_ROOT";
    case Root::CurrentUser:
      return "HKEY_CURRENT_USER";
    case Root::LocalMachine:
      return "HKEY_LOCAL_MACHINE";
    case Root::Users:
      return "HKEY_USERS";
  }
  // Reached only when `root` holds a number that is none of the enumerators.
  return "HKEY_UNKNOWN";
}

Key Key::Create(Root root, std::string_view path, const KeySnapshot& known) {
  // Neither root nor path is compared with the snapshot, so the caller must pass one taken of this
  // very key. If the key was deleted since, a handle is still returned and the next write through
  // it creates the key again.
  if (known.Exists()) return Key(root, JoinKeyPath(SplitKeyPath(path)));
  return Create(root, path);
}

Key Key::Create(Root root, std::string_view path) {
  const std::vector<std::string> names = SplitKeyPath(path);
  RegistryFile file = CurrentFile();
  // Looking first keeps the common case, a key that exists, free of the exclusive lock that Update
  // takes.
  if (file.Load()->FindKey(root, names) != nullptr) return Key(root, JoinKeyPath(names));
  // Another process may have written since the Load above; the function works on contents re-read
  // under the lock, so that write is kept.
  file.Update([&](RegFile& file) { return file.CreateKey(root, names); });
  return Key(root, JoinKeyPath(names));
}

std::optional<Key> Key::Open(Root root, std::string_view path) {
  const std::vector<std::string> names = SplitKeyPath(path);
  if (CurrentFile().Load()->FindKey(root, names) == nullptr) return std::nullopt;
  return Key(root, JoinKeyPath(names));
}

std::optional<std::string> Key::GetString(std::string_view name) const {
  return ReadData<std::string>(root_, path_, name);
}

std::optional<std::uint32_t> Key::GetDword(std::string_view name) const {
  return ReadData<std::uint32_t>(root_, path_, name);
}

std::optional<std::vector<std::uint8_t>> Key::GetBinary(std::string_view name) const {
  return BinaryOf(ReadData<RawData>(root_, path_, name));
}

KeySnapshot Key::Snapshot() const { return Snapshot(root_, path_); }

KeySnapshot Key::Snapshot(Root root, std::string_view path) {
  std::shared_ptr<const RegFile> file = CurrentFile().Load();
  const RegKey* key = file->FindKey(root, SplitKeyPath(path));
  // Moving the shared_ptr leaves the RegFile where it is, so `key` stays valid for as long as the
  // snapshot holds the file.
  return KeySnapshot(std::move(file), key);
}

namespace {
// KeySnapshot stores its key as a void pointer, which keeps RegKey out of the public header. The
// cast is valid because Key::Snapshot, which fills it, passes a RegKey or nullptr.
const RegValue* FindIn(const void* key, std::string_view name) {
  return key != nullptr ? static_cast<const RegKey*>(key)->values.Find(name) : nullptr;
}
}  // namespace

std::optional<std::string> KeySnapshot::GetString(std::string_view name) const {
  return DataOf<std::string>(FindIn(key_, name));
}

std::optional<std::uint32_t> KeySnapshot::GetDword(std::string_view name) const {
  return DataOf<std::uint32_t>(FindIn(key_, name));
}

std::optional<std::vector<std::uint8_t>> KeySnapshot::GetBinary(std::string_view name) const {
  return BinaryOf(DataOf<RawData>(FindIn(key_, name)));
}

void Key::SetString(std::string_view name, std::string_view value) {
  CheckStringValue(value);
  WriteData(root_, path_, name, std::string(value));
}

void Key::SetDword(std::string_view name, std::uint32_t value) { WriteData(root_, path_, name, value); }

void Key::SetBinary(std::string_view name, std::span<const std::uint8_t> value) {
  WriteData(root_, path_, name, RawData{.type = kRegBinary, .bytes = {value.begin(), value.end()}});
}

bool Key::DeleteValue(std::string_view name) {
  const std::vector<std::string> names = SplitKeyPath(path_);
  return CurrentFile().Update([&](RegFile& file) { return file.DeleteValue(root_, names, name); });
}

std::vector<std::string> Key::SubKeyNames() const {
  const auto file = CurrentFile().Load();
  const RegKey* key = file->FindKey(root_, SplitKeyPath(path_));
  // A key that has gone gives the same empty list as a key without subkeys.
  return key != nullptr ? key->subkeys.Names() : std::vector<std::string>{};
}

std::vector<std::string> Key::ValueNames() const {
  const auto file = CurrentFile().Load();
  const RegKey* key = file->FindKey(root_, SplitKeyPath(path_));
  return key != nullptr ? key->values.Names() : std::vector<std::string>{};
}

Key Key::CreateSubKey(std::string_view name) { return Create(root_, ChildPath(path_, name)); }

std::optional<Key> Key::OpenSubKey(std::string_view name) const { return Open(root_, ChildPath(path_, name)); }

bool Key::DeleteSubKey(std::string_view name) {
  // Without this check an empty name would pass the test in DeleteTree, because the joined path
  // still holds the names of this key.
  if (SplitKeyPath(name).empty()) throw RegistryError("DeleteSubKey needs a subkey name");
  return DeleteTree(root_, ChildPath(path_, name));
}

bool DeleteTree(Root root, std::string_view path) {
  const std::vector<std::string> names = SplitKeyPath(path);
  if (names.empty()) throw RegistryError("a root key cannot be deleted");
  return CurrentFile().Update([&](RegFile& file) { return file.DeleteKey(root, names); });
}

struct Batch::Changes {
  std::vector<std::function<bool(RegFile&)>> steps;
};

Batch::Batch() : changes_(std::make_unique<Changes>()) {}
// Defined here, where Changes is a complete type, as unique_ptr needs that to delete it.
Batch::~Batch() = default;

void Batch::CreateKey(Root root, std::string_view path) {
  // Steps run only at Commit, so each owns its names and values; the caller's string_views may be
  // gone by then.
  changes_->steps.push_back([root, names = SplitKeyPath(path)](RegFile& file) { return file.CreateKey(root, names); });
}

void Batch::SetString(Root root, std::string_view path, std::string_view name, std::string_view value) {
  CheckValueName(name);
  CheckStringValue(value);
  changes_->steps.push_back([root, names = SplitKeyPath(path), name = std::string(name), value = std::string(value)](
                                RegFile& file) { return file.SetValue(root, names, name, value); });
}

void Batch::SetDword(Root root, std::string_view path, std::string_view name, std::uint32_t value) {
  CheckValueName(name);
  changes_->steps.push_back([root, names = SplitKeyPath(path), name = std::string(name), value](RegFile& file) {
    return file.SetValue(root, names, name, value);
  });
}

void Batch::DeleteTree(Root root, std::string_view path) {
  std::vector<std::string> names = SplitKeyPath(path);
  // Refused when queued, so the error reaches the caller that asked for it and the steps already
  // queued stay usable.
  if (names.empty()) throw RegistryError("a root key cannot be deleted");
  changes_->steps.push_back([root, names](RegFile& file) { return file.DeleteKey(root, names); });
}

void Batch::Commit() {
  CurrentFile().Update([&](RegFile& file) {
    bool changed = false;
    // With |= each step runs even once `changed` is true; a short-circuiting || would skip the
    // steps after the first change.
    for (const auto& step : changes_->steps) changed |= step(file);
    return changed;
  });
  // Reached only when Update did not throw, so after a failure the steps are still queued and
  // Commit can be called again.
  changes_->steps.clear();
}

}  // namespace registry
