#pragma once
// The registry stand-in: every root (HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, ...)
// lives in one per-user text file in the Windows ".reg" export format.
//
// The file is $KV_REGISTRY, else ${XDG_CONFIG_HOME:-$HOME/.config}/hirobe/registry.reg.
// Every read sees the file as it is now (no state survives between calls beyond
// a parse cache keyed by the file's identity). Every write re-reads the file,
// changes it and replaces it atomically (temporary file + rename, mode 0600)
// while holding an exclusive flock on "<file>.lock", so several processes can
// share the file without losing each other's writes.
//
// Key paths use backslashes ("Software\\Zelt Software\\Manager"); key and value
// names compare without regard to ASCII letter case and keep the case they were
// created with. The value name "" is the key's default value ("@" in the file).
// Names with control characters, and names or strings that are not valid
// UTF-8, cannot be stored: they throw RegistryError.
//
// A key lies at most kMaxKeyDepth names below its root and the file holds at
// most kMaxFileSize bytes; a deeper key or a larger file is refused with
// RegistryError by readers and writers alike, so that a broken or hostile
// file can neither exhaust the stack nor the memory of a program using it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace registry {

enum class Root { ClassesRoot, CurrentUser, LocalMachine, Users };

// Both far above any real registry, whose keys are a handful of levels deep
// and whose file is a few hundred kilobytes at most.
inline constexpr std::size_t kMaxKeyDepth = 512;
inline constexpr std::size_t kMaxFileSize = std::size_t{64} << 20;  // 64 MiB

// The file could not be read, parsed or written, or a name or string cannot
// be stored in it. The message names the file and, for a parse failure, the
// line. A file that cannot be parsed is never overwritten: the failing
// operation changes nothing.
class RegistryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The registry file in use now (environment read on every call).
std::string RegistryPath();

// "HKEY_CURRENT_USER" etc.
std::string_view RootName(Root root);

// Which version of the registry file a read would see now, for one stat()
// and no parse: what was read under a stamp may be used again for as long as
// the current stamp equals it. Every write makes a new version (see
// RegistryFile), and another file ($KV_REGISTRY) is another version.
class FileStamp {
 public:
  static FileStamp Current();
  // False when the file could not be looked at: such a stamp vouches for nothing.
  bool Known() const { return known_; }
  bool operator==(const FileStamp&) const = default;

 private:
  std::string path_;
  bool known_ = false;
  bool exists_ = false;
  std::uint64_t device_ = 0;
  std::uint64_t inode_ = 0;
  std::int64_t size_ = 0;
  std::int64_t modifiedSeconds_ = 0;
  std::int64_t modifiedNanoseconds_ = 0;
};

// The values of one key as they were at one moment: reads that must agree
// with each other, for the price of one look at the file.
class KeySnapshot {
 public:
  std::optional<std::string> GetString(std::string_view name) const;
  std::optional<std::uint32_t> GetDword(std::string_view name) const;
  std::optional<std::vector<std::uint8_t>> GetBinary(std::string_view name) const;
  // False when the key did not exist at that moment.
  bool Exists() const { return key_ != nullptr; }

 private:
  friend class Key;
  KeySnapshot(std::shared_ptr<const void> file, const void* key) : file_(std::move(file)), key_(key) {}
  std::shared_ptr<const void> file_;  // keeps the parsed file alive
  const void* key_;                   // the key inside it, or nullptr when it has gone
};

// A handle on one key: a root and a path. It holds no file state.
class Key {
 public:
  // Opens the key, creating it and its missing parents (RegCreateKeyEx).
  static Key Create(Root root, std::string_view path);
  // The same, when `known` (a snapshot of that key) already tells whether it
  // exists: no second look at the file when it does.
  static Key Create(Root root, std::string_view path, const KeySnapshot& known);
  // Opens an existing key; nullopt when it does not exist.
  static std::optional<Key> Open(Root root, std::string_view path);

  Root root() const { return root_; }
  const std::string& path() const { return path_; }

  // Reads return nullopt when the value is missing or has another type.
  std::optional<std::string> GetString(std::string_view name) const;
  std::optional<std::uint32_t> GetDword(std::string_view name) const;
  std::optional<std::vector<std::uint8_t>> GetBinary(std::string_view name) const;

  // All values of the key now.
  KeySnapshot Snapshot() const;
  // All values of a key now, for one look at the file; the snapshot of a key
  // that does not exist holds no values.
  static KeySnapshot Snapshot(Root root, std::string_view path);

  // Writes create the key again if another process deleted it meanwhile.
  void SetString(std::string_view name, std::string_view value);
  void SetDword(std::string_view name, std::uint32_t value);
  void SetBinary(std::string_view name, std::span<const std::uint8_t> value);

  // False when there was no such value.
  bool DeleteValue(std::string_view name);

  std::vector<std::string> SubKeyNames() const;
  std::vector<std::string> ValueNames() const;

  Key CreateSubKey(std::string_view name);
  std::optional<Key> OpenSubKey(std::string_view name) const;
  // Deletes the subkey and everything below it; false when it did not exist.
  bool DeleteSubKey(std::string_view name);

 private:
  Key(Root root, std::string path) : root_(root), path_(std::move(path)) {}
  Root root_;
  std::string path_;
};

// Deletes a key and everything below it; false when it did not exist.
bool DeleteTree(Root root, std::string_view path);

// Changes written to the file together, in one rewrite: for many writes at
// once (a library registering its classes) and for writes that must not be
// seen one without the other. Nothing is written before Commit.
class Batch {
 public:
  Batch();
  ~Batch();
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;

  void CreateKey(Root root, std::string_view path);
  void SetString(Root root, std::string_view path, std::string_view name, std::string_view value);
  void SetDword(Root root, std::string_view path, std::string_view name, std::uint32_t value);
  void DeleteTree(Root root, std::string_view path);
  // Applies every change in order; throws RegistryError and writes nothing on failure.
  void Commit();

 private:
  struct Changes;
  std::unique_ptr<Changes> changes_;
};

}  // namespace registry
