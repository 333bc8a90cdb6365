#pragma once
// Parsed registry files kept per process, so that reading an unchanged file
// again costs an fstat() instead of a parse. An entry is only used while the
// file still has the identity it had when it was parsed.

#include <sys/stat.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "registry/RegFile.h"

namespace registry {

// Which file, and which version of it. Every write replaces the file by a
// new inode and stamps it with a modification time later than the one it
// replaces (see RegistryFile), so a new version never matches an old entry.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modifiedSeconds = 0;
  std::int64_t modifiedNanoseconds = 0;

  static FileIdentity Of(const struct stat& status);
  bool operator==(const FileIdentity&) const = default;
};

class ParseCache {
 public:
  static ParseCache& Instance();

  // nullptr unless the file at `path` was parsed with this identity.
  std::shared_ptr<const RegFile> Find(const std::string& path, const FileIdentity& identity) const;
  void Store(const std::string& path, const FileIdentity& identity, std::shared_ptr<const RegFile> contents);

 private:
  struct Entry {
    FileIdentity identity;
    std::shared_ptr<const RegFile> contents;
  };

  mutable std::mutex mutex_;
  std::unordered_map<std::string, Entry> entries_;  // by file path
};

}  // namespace registry
