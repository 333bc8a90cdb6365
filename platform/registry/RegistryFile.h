#pragma once
// The registry file on disk. Reads take no lock (a writer never changes the
// file in place) and go through the parse cache; writes hold an exclusive
// flock on "<file>.lock", re-read the file, change it and replace it
// atomically (temporary file, fsync, rename).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "registry/ParseCache.h"
#include "registry/RegFile.h"

namespace registry {

class RegistryFile {
 public:
  explicit RegistryFile(std::string path);

  // The contents now; a missing file is an empty registry. Throws
  // RegistryError when the file cannot be read or parsed, or is larger than
  // kMaxFileSize.
  std::shared_ptr<const RegFile> Load() const;

  // Lets `change` edit the current contents and writes them back when it
  // returns true; returns what it returned. Nothing is written when the
  // current file cannot be read or parsed, or when the new one would be
  // larger than kMaxFileSize (RegistryError).
  using Change = std::function<bool(RegFile&)>;
  bool Update(const Change& change);

 private:
  struct Snapshot {
    std::shared_ptr<const RegFile> contents;
    std::optional<FileIdentity> identity;  // none for a missing file
  };

  Snapshot ReadCurrent() const;
  void Replace(RegFile contents, const std::optional<FileIdentity>& previous) const;
  void CreateFolder() const;
  [[noreturn]] void FailRead() const;
  [[noreturn]] void FailTooLarge() const;

  std::string path_;
  std::string lockPath_;
};

}  // namespace registry
