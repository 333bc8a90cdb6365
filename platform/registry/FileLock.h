#pragma once
// An flock() on the registry's "<file>.lock", held for the object's lifetime.
// Each lock opens the lock file anew, so threads of one process exclude each
// other just as processes do.

#include <string>

#include "registry/UniqueFd.h"

namespace registry {

class FileLock {
 public:
  // Creates the lock file (mode 0600) when needed and waits for the lock.
  // Throws RegistryError when the lock file cannot be opened.
  static FileLock Exclusive(const std::string& lockPath);

  // For readers. Holds no lock where the lock file can be neither created
  // nor opened (a missing or read-only folder): no writer can replace the
  // registry file there through this library either.
  static FileLock SharedIfPossible(const std::string& lockPath);

 private:
  explicit FileLock(UniqueFd fd) : fd_(std::move(fd)) {}
  static void Wait(int fd, int operation, const std::string& lockPath);

  UniqueFd fd_;  // closing it releases the lock
};

}  // namespace registry
