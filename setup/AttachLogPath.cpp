/*
 * Clears the way for a new log file, or refuses the path with a reason. The folder is opened once
 * and checked for owner and mode; the entry in it is then examined and removed relative to that
 * same descriptor. Each refusal is thrown before anything has been removed.
 */
#include "setup/AttachLogPath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "com/ComError.h"
#include "registry/UniqueFd.h"

namespace {

[[noreturn]] void Refuse(const std::string& path, const std::string& why) {
  throw TextError("The log file " + path + " is not written: " + why + ".");
}

// Reads errno, so call it before another system call can overwrite it.
std::string ErrnoText() { return std::generic_category().message(errno); }

std::string FolderOf(const std::string& path) {
  // "a.log" gives ".", "/a.log" gives "/", and "/tmp/kv/a.log" gives "/tmp/kv".
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// What is at the path when it cannot hold the log, or "" when it can.
std::string WhatIsInTheWay(const struct stat& status) {
  if (S_ISLNK(status.st_mode)) return "it is a symbolic link";
  if (S_ISDIR(status.st_mode)) return "it is a folder";
  if (!S_ISREG(status.st_mode)) return "it is not a regular file";
  if (status.st_uid != ::geteuid()) return "the file there belongs to another user";
  return "";
}

}  // namespace

void PrepareAttachLogPath(const std::string& path) {
  // Without a slash, rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
  const std::string name = path.substr(path.rfind('/') + 1);
  if (name.empty() || name == "." || name == "..") Refuse(path, "it names no file");
  // Everything below goes through this descriptor, so that the folder that
  // was checked is the one changed.
  const registry::UniqueFd folder(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder) Refuse(path, "its folder cannot be opened: " + ErrnoText());
  struct stat status {};
  if (::fstat(folder.get(), &status) != 0) Refuse(path, "its folder cannot be examined: " + ErrnoText());
  // Mode 0755 passes, 0775 does not: whoever can write to the folder could swap its entries
  // between the check and the removal.
  if (status.st_uid != ::geteuid() || (status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    Refuse(path, "its folder must be yours and writable by nobody else");
  }
  // Examines a link itself rather than its target, which lets WhatIsInTheWay recognise it.
  // `status` now describes the entry, no longer the folder.
  if (::fstatat(folder.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return;
    Refuse(path, "it cannot be examined: " + ErrnoText());
  }
  if (const std::string obstacle = WhatIsInTheWay(status); !obstacle.empty()) Refuse(path, obstacle);
  // A file that vanished since the check is as good as removed.
  if (::unlinkat(folder.get(), name.c_str(), 0) != 0 && errno != ENOENT) {
    Refuse(path, "the previous log cannot be removed: " + ErrnoText());
  }
}
