#pragma once
// An exclusive flock() on the registry's "<file>.lock", held for the object's
// lifetime by a writer. Readers take no lock (see RegistryFile).
// Each lock opens the lock file anew, so threads of one process exclude each
// other just as processes do.

#include <string>

#include "registry/UniqueFd.h"

namespace registry {

class FileLock {
 public:
  // Creates the lock file (mode 0600) when needed and waits for the lock.
  // Throws RegistryError when the lock file cannot be opened or is a
  // symbolic link (which is left alone).
  static FileLock Exclusive(const std::string& lockPath);

 private:
  explicit FileLock(UniqueFd fd) : fd_(std::move(fd)) {}
  static void Wait(int fd, int operation, const std::string& lockPath);

  UniqueFd fd_;  // closing it releases the lock
};

}  // namespace registry
