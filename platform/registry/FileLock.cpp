#include "registry/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <system_error>

#include "registry/Registry.h"

namespace registry {
namespace {

// Read access is enough for flock(), so an existing lock file in a folder we
// cannot write to still works. A symbolic link in the lock file's place is
// never followed: whoever planted it could make us create or truncate a file
// of their choosing. On failure errno tells why it could not be created.
UniqueFd OpenLockFile(const std::string& lockPath) {
  UniqueFd fd(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (fd || errno == ELOOP) return fd;
  const int createError = errno;
  fd = UniqueFd(::open(lockPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd) errno = createError;
  return fd;
}

std::string ErrnoText() { return std::generic_category().message(errno); }

}  // namespace

FileLock FileLock::Exclusive(const std::string& lockPath) {
  UniqueFd fd = OpenLockFile(lockPath);
  if (!fd && errno == ELOOP) throw RegistryError("cannot open lock file " + lockPath + ": it is a symbolic link");
  if (!fd) throw RegistryError("cannot open lock file " + lockPath + ": " + ErrnoText());
  Wait(fd.get(), LOCK_EX, lockPath);
  return FileLock(std::move(fd));
}

void FileLock::Wait(int fd, int operation, const std::string& lockPath) {
  while (::flock(fd, operation) != 0) {
    if (errno != EINTR) throw RegistryError("cannot lock " + lockPath + ": " + ErrnoText());
  }
}

}  // namespace registry
