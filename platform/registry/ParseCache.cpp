/*
 * Keeps the last parsed contents for each path and hands them out only while the file's identity
 * still matches. One mutex guards the shared map.
 */
#include "registry/ParseCache.h"

namespace registry {

FileIdentity FileIdentity::Of(const struct stat& status) {
  return FileIdentity{.device = status.st_dev,
                      .inode = status.st_ino,
                      .size = status.st_size,
                      .modifiedSeconds = status.st_mtim.tv_sec,
                      .modifiedNanoseconds = status.st_mtim.tv_nsec};
}

ParseCache& ParseCache::Instance() {
  static ParseCache cache;
  return cache;
}

std::shared_ptr<const RegFile> ParseCache::Find(const std::string& path, const FileIdentity& identity) const {
  std::lock_guard lock(mutex_);
  auto it = entries_.find(path);
  // A stale entry is left in place until Store() replaces it.
  if (it == entries_.end() || !(it->second.identity == identity)) return nullptr;
  return it->second.contents;
}

void ParseCache::Store(const std::string& path, const FileIdentity& identity, std::shared_ptr<const RegFile> contents) {
  std::lock_guard lock(mutex_);
  // Readers still holding the replaced contents keep them alive through their own shared_ptr.
  entries_.insert_or_assign(path, Entry{identity, std::move(contents)});
}

}  // namespace registry
