/*
 * Opens the lock file and tries flock without waiting; the object then owns the descriptor, and
 * closing it gives up the lock.
 */
#include "server/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <utility>

std::optional<CInstanceLock> CInstanceLock::Take(const std::string& folder) {
  std::string path = folder + "/" + kLockName;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return std::nullopt;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return std::nullopt;
  }
  return CInstanceLock(fd);
}

// The source is left with -1, so its destructor does not close the descriptor and drop the lock.
CInstanceLock::CInstanceLock(CInstanceLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

CInstanceLock::~CInstanceLock() {
  if (fd_ >= 0) ::close(fd_);
}
