/*
 * Stores the bytes of an unreadable message in a new private file, within a size limit for the
 * whole folder. The folder is made first, then its present size is checked, and then a free name
 * is sought; a path is returned only after a complete write and a successful close.
 */
#include "server/engine/CorruptedMessageFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "com/ComError.h"
#include "common/LocalTime.h"

namespace {

bool WriteWhole(int fd, std::string_view bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
    // A signal before any byte was written is no failure; the same write is tried again.
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    written += static_cast<std::size_t>(count);
  }
  return true;
}

// The sizes of the folder's files (those that can be read; none below it is counted).
std::uintmax_t FolderBytes(const std::string& folder) {
  std::uintmax_t total = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::uintmax_t size = entry.is_regular_file(error) ? entry.file_size(error) : 0;
    if (!error) total += size;
  }
  return total;
}

}  // namespace

std::string KeepCorruptedMessage(const std::string& folder, std::string_view bytes, std::uintmax_t maxFolderBytes) {
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) throw TextError("Can't make the folder " + folder);
  // Reaching the limit exactly is allowed: with 90 bytes stored and a limit of 100, a message of
  // 10 is kept and one of 11 refused.
  if (FolderBytes(folder) + bytes.size() > maxFolderBytes) {
    throw CorruptedFolderFull("The folder " + folder + " holds too many unreadable messages to keep one more (" +
                              std::to_string(maxFolderBytes) + " bytes at most)");
  }
  const std::string stem = folder + (folder.ends_with('/') ? "" : "/") + LocalTimeText("%Y%m%d-%H%M%S");
  for (int attempt = 1; attempt < 10000; ++attempt) {
    const std::string path = stem + (attempt > 1 ? "-" + std::to_string(attempt) : std::string()) + ".eml";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    // O_EXCL makes open fail on a taken name, so messages of the same second get "-2", "-3" and so
    // on.
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) break;
    const bool whole = WriteWhole(fd, bytes);
    if (::close(fd) == 0 && whole) return path;
    ::unlink(path.c_str());
    throw TextError("Can't write the file " + path);
  }
  throw TextError("Can't make a file in the folder " + folder);
}
